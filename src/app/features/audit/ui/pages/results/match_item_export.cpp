// The export operations of the results page: save into the first writable
// folder, or "Save as" through the system's dialog.
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/error/app_exception.h"
#include "core/service/plugins_provider.h"
#include "core/utils/responsive_scale.h"
#include "core/utils/utils.h"
#include "core/utils/wall_clock.h"
#include "core/widget/toast_overlay.h"
#include "features/audit/provider/results/result_export.h"
#include "features/audit/provider/results/scan_results_log.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/widgets/results/export_saved_notification.h"
#include "plugins/file_opener.h"
#include "plugins/save_file_dialog.h"
#include "plugins/standard_folders.h"

namespace stocura::results {

using namespace scale_literals;

namespace {

// How long the saved notification stays up. showExportSavedPopup passes it to showNotification.
constexpr Millis kSavedNotificationTime{5000};

// The notification's place: 16 w from the sides, 100 h from the top; only
// the card takes taps.
class NotificationSlot : public QWidget {
public:
    // The layout takes the card as its child, so the card is parented to the slot and goes away
    // with it.
    explicit NotificationSlot(QWidget* card) : card_(card) {
        setObjectName(QStringLiteral("ExportSavedSlot"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(qRound(16_w), qRound(100_h), qRound(16_w), 0);
        layout->addWidget(card);
    }
    // The overlay can size the slot from a width. The result includes the 100 h top margin, so the
    // card lands below it.
    bool hasHeightForWidth() const override { return true; }
    // When the card's layout depends on width, the height comes from the layout's total height for
    // that width; otherwise it is the size hint's height. Both include the margins.
    int heightForWidth(int width) const override {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                             : layout()->totalSizeHint().height();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The card's place by the margins (its own geometry may not be laid
        // out yet).
        const QMargins m = layout()->contentsMargins();
        // Mouse events only reach the masked region, so taps on the margins fall through to
        // whatever lies beneath. Example: a 400×300 slot with margins 16/100/16 keeps x 16..384
        // and y 100..300. The bottom margin is 0 here anyway.
        setMask(QRegion(rect().marginsRemoved(QMargins(m.left(), m.top(), m.right(), 0))));
    }

private:
    QWidget* card_;
};

}  // namespace

// The holder comes in by shared_ptr, so the notifier stays alive across the co_await even if the
// page is destroyed. An empty reply becomes an exception, so callers handle one failure path only.
QCoro::Task<QByteArray> MatchItemPage::exportScanBytes(std::shared_ptr<ScanDetailsNotifier> holder,
                                                       std::int64_t scanId) {
    ExportReply reply = co_await holder->exportScan(scanId);
    if (reply.bytes.isEmpty()) throw AppException(QStringLiteral("No data received"));
    co_return std::move(reply.bytes);
}

QString MatchItemPage::buildExportFileName() const {
    // The 0 fallback is never reached from the two callers: both return early without a scan id.
    return exportFileName(scanId_.value_or(0), read(wallClockProvider)->msSinceEpoch());
}

// Everything the save needs is copied before the first co_await. The StillShown guard only decides
// whether the popup may appear at the end. The file is still written when the page is left
// meanwhile.
QCoro::Task<> MatchItemPage::onSavePressed() {
    if (!scanId_) co_return;
    const StillShown<MatchItemPage> shown(this);
    const auto holder = details_;
    const std::int64_t id = *scanId_;
    const QString fileName = buildExportFileName();
    const auto folders = plugin<plugins::StandardFolders>(ProviderContainer::current());
    Utils::showAppLoading();
    QString path;
    // The exception is kept and handled after the try block, so hideAppLoading runs exactly once
    // on both the success and the failure path.
    std::exception_ptr failure;
    try {
        const QByteArray bytes = co_await exportScanBytes(holder, id);
        path = co_await writeExportToWritableDirectory(bytes, fileName, folders);
    } catch (...) {
        failure = std::current_exception();
    }
    Utils::hideAppLoading();
    if (failure) {
        qCDebug(lcScanResults).noquote() << "Save export error: " + describeException(failure);
        // The failure toast appears even when the page is no longer shown; only the success popup
        // is held back.
        Utils::showMyToast(QStringLiteral("Failed to save export: ") + describeException(failure));
        co_return;
    }
    if (!shown) co_return;
    showExportSavedPopup(path);
}

// Unlike save, this shows a toast instead of the loading overlay. Every failure, including a throw
// from writeFileWhole, ends in the single catch and its toast.
QCoro::Task<> MatchItemPage::onSharePressed() {
    if (!scanId_) co_return;
    const auto holder = details_;
    const std::int64_t id = *scanId_;
    const QString fileName = buildExportFileName();
    ProviderContainer& container = ProviderContainer::current();
    const auto folders = plugin<plugins::StandardFolders>(container);
    const auto dialog = plugin<plugins::SaveFileDialog>(container);
    Utils::showMyToast(QStringLiteral("Preparing export..."));
    try {
        const QByteArray bytes = co_await exportScanBytes(holder, id);
        const QStringList candidates = co_await exportCandidateFolders(folders);
        // Example: with no candidate folders and fileName "scan.xlsx", the dialog suggests the
        // home directory plus "/scan.xlsx".
        const QString suggested = candidates.value(0, QDir::homePath()) + QLatin1Char('/') + fileName;
        const QString title = QStringLiteral("Scan Export - ID ") + QString::number(id);
        const QString filter = QStringLiteral("Excel workbook (*.xlsx)");
        const std::optional<QString> chosen = co_await dialog->chooseSavePath(title, suggested, filter);
        // A cancelled dialog ends quietly, with no toast and nothing written.
        if (!chosen) co_return;
        writeFileWhole(*chosen, bytes);
        Utils::showMyToast(QStringLiteral("Export shared successfully"));
    } catch (...) {
        const QString text = describeException(std::current_exception());
        qCDebug(lcScanResults).noquote() << "Export error: " + text;
        Utils::showMyToast(QStringLiteral("Export failed: ") + text);
    }
}

void MatchItemPage::showExportSavedPopup(const QString& path) {
    ToastOverlay* overlay = ToastOverlay::global();
    // Without a global overlay no notification is shown, but the file is already saved.
    if (!overlay) return;
    // The notification outlives the page: its tap knows only the path.
    QPointer<ToastOverlay> owner(overlay);
    // The QPointer makes a tap after the overlay is destroyed skip the dismissal instead of
    // touching a deleted object.
    auto* card = new ExportSavedNotification([owner, path] {
        if (owner) owner->dismissNotification();
        // The open runs detached and captures no page pointer, so it works after the page is gone.
        runDetached(openSavedExport(path), QStringLiteral("results: open saved export"));
    });
    overlay->showNotification(new NotificationSlot(card), kSavedNotificationTime);
}

// The path is taken by value so the coroutine frame owns its own copy. The file is tried first,
// then its folder.
QCoro::Task<> MatchItemPage::openSavedExport(QString path) {
    const auto opener = plugin<plugins::FileOpener>(ProviderContainer::current());
    try {
        if (co_await opener->open(path)) co_return;
        // No application takes the file: show it in its folder instead (the
        // folder is built before the co_await: GCC 12 destroys a temporary of
        // the awaited expression twice once the call really suspends).
        const QString folder = QFileInfo(path).absolutePath();
        if (co_await opener->open(folder)) co_return;
        throw AppException(QStringLiteral("Nothing could open ") + path);
    } catch (...) {
        qCDebug(lcScanResults).noquote() << "Open saved export error: " + describeException(std::current_exception());
    }
    // Reached when neither open succeeds or either throws; an early success returns before it.
    Utils::showMyToast(QStringLiteral("Could not open saved export"));
}

}  // namespace stocura::results
