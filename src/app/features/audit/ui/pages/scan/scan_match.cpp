#include "features/audit/ui/pages/scan/scan_match.h"

#include <QPointer>

#include "async/detached.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "features/audit/provider/scan/scan_log.h"
#include "features/audit/ui/widgets/scan/blocking_spinner_route.h"

namespace stocura {

namespace {

// Closes the spinner by its own handle; nothing when it is gone already.
void closeSpinner(const QPointer<Navigator>& navigator, const QPointer<BlockingSpinnerRoute>& spinner) {
    // A `QPointer` becomes null once its object is deleted. The check therefore skips a spinner
    // already removed, or a navigator already gone.
    if (navigator && spinner) navigator->removeRoute(spinner);
}

}  // namespace

// The tags and arguments are taken by value, so the coroutine holds its own copies across the
// `co_await`.
QCoro::Task<> handleMatchPressed(QWidget* context, ProviderContainer& container, ScannedTagList scannedTags,
                                 AuditScanArgs args) {
    if (scannedTags.empty()) {
        Utils::showMyToast(QStringLiteral("No RFID tags scanned"));
        co_return;
    }
    // Taken before the spinner and the request, so it can tell afterwards whether the context
    // widget still exists.
    const StillShown<QWidget> shown(context);
    QPointer<Navigator> navigator = Navigator::of(context);
    QPointer<BlockingSpinnerRoute> spinner;
    if (navigator) {
        // The spinner is pushed only when a navigator is found; otherwise the request runs with no
        // spinner. The push result is discarded.
        spinner = new BlockingSpinnerRoute();
        (void)navigator->pushPopup(spinner);
    }

    try {
        QStringList codes;
        // Only the RFID of each tag is sent, in the order the tags were scanned.
        codes.reserve(qsizetype(scannedTags.size()));
        for (const ScannedTag& tag : scannedTags) codes.append(tag.rfid);

        const auto scans = container.read(results::scanProvider);
        const std::optional<results::ScanResponse> reply = co_await scans->createScan(
            args.stockTakingId, args.groupIds, args.locationIds, args.keyword, std::move(codes));
        // The screen went meanwhile: nothing to show it; only our own spinner goes.
        if (!shown) {
            closeSpinner(navigator, spinner);
            co_return;
        }
        closeSpinner(navigator, spinner);

        // The toast text has three fallbacks: the reply's own message if it is non-empty, else the
        // provider's error, else the generic text. For example, a reply that is not "success" and
        // has an empty message, with no provider error, shows "Failed to create scan".
        if (!reply || reply->status.status != QLatin1String("success")) {
            QString text = QStringLiteral("Failed to create scan");
            if (reply && !reply->status.message.isEmpty())
                text = reply->status.message;
            else if (scans->state().error && !scans->state().error->isEmpty())
                text = *scans->state().error;
            Utils::showMyToast(text);
            co_return;
        }

        const results::ScanData& scan = reply->data;
        qCDebug(lcScan).noquote() << "Debug: Scan created successfully with ID: " + QString::number(scan.id);
        qCDebug(lcScan).noquote() << "Debug: About to navigate with scanId: " + QString::number(scan.id);
        // Demo mode is turned off only after a successful creation, before navigating to the
        // results.
        container.read(demoModeProvider)->disable();
        Utils::showMyToast("Scan created successfully: " + scan.code);
        if (navigator)
            (void)navigator->pushNamed(QString::fromLatin1(Routes::kMatchItems),
                                       MatchItemsArgs::forScan(scan.id, args));
    } catch (...) {
        // The message is extracted first. Even when the screen is gone, the spinner is still
        // closed before returning.
        const QString text = Utils::extractErrMsg(std::current_exception());
        if (!shown) {
            closeSpinner(navigator, spinner);
            co_return;
        }
        closeSpinner(navigator, spinner);
        Utils::showMyToast("Error: " + text);
    }
}

}  // namespace stocura
