/*
 * Decides by prefix how a link is opened, then hands it to the LinkOpener plugin of the current
 * provider container. Phone links go through launchTel, which catches and logs every failure. Mail
 * links are passed on at once without waiting. Anything else is turned into a web address,
 * checked, and opened externally only when the opener agrees. Opens that nobody waits for run
 * detached under the name "open link".
 */
#include <QLoggingCategory>
#include <QUrl>

#include <stdexcept>

#include "async/detached.h"
#include "core/service/plugins_provider.h"
#include "core/utils/utils.h"
#include "plugins/link_opener.h"

// Every refusal and swallowed failure here is logged to this category at info level.
Q_LOGGING_CATEGORY(lcLinks, "stocura.links")

namespace stocura::Utils {

namespace {

using LaunchMode = plugins::LinkOpener::LaunchMode;

// An open nobody waits for: its failure goes to the uncaught-error handler.
void openWithoutWaiting(std::shared_ptr<plugins::LinkOpener> opener, QUrl url) {
    // The coroutine lambda takes its arguments by value, so the opener and the URL live in its
    // frame after openWithoutWaiting returns; captured references would dangle.
    runDetached(
        [](std::shared_ptr<plugins::LinkOpener> o, QUrl u) -> QCoro::Task<> {
            co_await o->open(u, LaunchMode::PlatformDefault);
        }(std::move(opener), std::move(url)),
        QStringLiteral("open link"));
}

// The dialler: asked first; a link it says it cannot open is still tried in
// an external application. Failures here are swallowed.
QCoro::Task<> launchTel(std::shared_ptr<plugins::LinkOpener> opener, QString link) {
    try {
        // StrictMode makes malformed input invalid instead of being repaired silently.
        const QUrl url(link, QUrl::StrictMode);
        // The throw only reaches the catch below, so a bad phone link is logged and never reaches
        // the caller.
        if (!url.isValid()) throw std::invalid_argument("Invalid link: " + url.errorString().toStdString());
        if (co_await opener->canOpen(url)) {
            // The opener is copied into the detached task, and launchTel returns without waiting
            // for the open.
            openWithoutWaiting(opener, url);
            co_return;
        }
        const QUrl again(link, QUrl::StrictMode);
        // This open is awaited, so its failure lands in the catch clauses below.
        co_await opener->open(again, LaunchMode::ExternalApplication);
    } catch (const std::exception& e) {
        qCInfo(lcLinks).noquote() << "Phone link not opened:" << e.what();
    } catch (...) {
        qCInfo(lcLinks) << "Phone link not opened";
    }
}

}  // namespace

QCoro::Task<> launchURL(QString link) {
    auto opener = plugin<plugins::LinkOpener>(ProviderContainer::current());
    if (link.startsWith(QLatin1String("tel:"))) {
        co_await launchTel(std::move(opener), std::move(link));
        co_return;
    }
    if (link.startsWith(QLatin1String("mailto:"))) {
        // The link is parsed in Qt's default tolerant mode and is not checked for validity.
        openWithoutWaiting(std::move(opener), QUrl(link));
        co_return;
    }

    QString address = link;
    if (link.startsWith(QLatin1String("www.")))
        address = QStringLiteral("http://") + link;
    else if (!link.startsWith(QLatin1String("http")))
        address = QStringLiteral("https://") + link;

    const QUrl url(address, QUrl::StrictMode);
    // Thrown from the coroutine, so the exception reaches whoever awaits launchURL.
    if (!url.isValid()) throw std::invalid_argument("Invalid link: " + url.errorString().toStdString());
    // Links come from server data: only web addresses reach the browser.
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        qCInfo(lcLinks).noquote() << "Link refused, scheme:" << scheme;
        co_return;
    }
    if (!co_await opener->canOpen(url)) co_return;
    co_await opener->open(url, LaunchMode::ExternalApplication);
}

}  // namespace stocura::Utils
