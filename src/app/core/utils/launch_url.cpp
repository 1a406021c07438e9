#include <QLoggingCategory>
#include <QUrl>

#include <stdexcept>

#include "core/service/plugins_provider.h"
#include "core/utils/utils.h"
#include "plugins/link_opener.h"

Q_LOGGING_CATEGORY(lcLinks, "stocura.links")

namespace stocura::Utils {

QCoro::Task<> launchURL(QString link) {
    // Dialler and mail links are not handed to other handlers.
    if (link.startsWith(QLatin1String("tel:")) || link.startsWith(QLatin1String("mailto:"))) {
        qCInfo(lcLinks) << "Link refused: not a web address";
        co_return;
    }
    QString address = link;
    if (link.startsWith(QLatin1String("www.")))
        address = QStringLiteral("http://") + link;
    else if (!link.startsWith(QLatin1String("http")))
        address = QStringLiteral("https://") + link;

    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) throw std::invalid_argument("Invalid link: " + url.errorString().toStdString());
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        qCInfo(lcLinks).noquote() << "Link refused, scheme:" << scheme;
        co_return;
    }

    auto opener = plugin<plugins::LinkOpener>(ProviderContainer::current());
    if (!co_await opener->canOpen(url)) co_return;
    co_await opener->open(url, plugins::LinkOpener::LaunchMode::ExternalApplication);
}

}  // namespace stocura::Utils
