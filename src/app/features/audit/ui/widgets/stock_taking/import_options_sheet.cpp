/*
 * Runs two coroutine flows for importing. The options flow shows the choice sheet and waits for
 * its result. A link choice opens the sheet-link form. A file choice waits kPickerDelay and then
 * runs the pick-and-upload flow. That flow picks one spreadsheet, syncs it under the loading
 * overlay, calls onImported and opens the assign-preview wizard with the data. After each await it
 * checks that the context widget is still shown. Any exception hides the overlay, is logged and
 * becomes a toast.
 */
#include "features/audit/ui/widgets/stock_taking/import_options_sheet.h"

#include "async/detached.h"
#include "core/error/app_exception.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/error_extraction.h"
#include "core/utils/file_picker_helper.h"
#include "core/utils/utils.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/audit/provider/stock_taking/stock_taking_log.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_taking/import_choice_sheet.h"
#include "features/home/ui/widgets/google_sheet_link_sheet.h"
#include "time/scheduler.h"

namespace stocura::stock_taking {

namespace {

QCoro::Task<> runImportOptions(QWidget* context, ImportedCallback onImported) {
    // `shown` tracks whether the context is still on screen. It is tested after each await before
    // the context is used again.
    const StillShown<QWidget> shown(context);
    const std::function<QWidget*()> builder = [] {
        return new ImportChoiceSheet(QStringLiteral("Import file"), QStringLiteral("importOptions"));
    };
    RouteResult closed = showPlatformModalBottomSheet(context, builder);
    const QVariant result = co_await closed;
    const auto choice = ImportChoiceSheet::choiceOf(result);
    // Closing without a choice, or losing the context while the sheet was open, ends the flow
    // quietly.
    if (!choice || !shown) co_return;
    if (*choice == ImportChoice::Link) {
        showGoogleSheetLinkSheet(context, onImported);
        co_return;
    }
    auto& scheduler = *ProviderContainer::current().read(schedulerProvider);
    // This waits so the file picker does not open over the sheet that is still going away.
    co_await scheduler.sleep(kPickerDelay);
    if (!shown) co_return;
    auto upload = pickFileAndUpload(shown.get(), onImported);
    co_await std::move(upload);
}
}  // namespace

void showImportOptionsSheet(QWidget* context, ImportedCallback onImported) {
    // The task runs detached, so this returns at once and the name labels the task.
    runDetached(runImportOptions(context, std::move(onImported)), QStringLiteral("stock taking: import options"));
}

QCoro::Task<> pickFileAndUpload(QWidget* context, ImportedCallback onImported) {
    const StillShown<QWidget> shown(context);
    const auto holder = ProviderContainer::current().read(stockTakingProvider);
    std::exception_ptr failure;
    try {
        auto pick = pickSpreadsheetFile();
        const std::optional<FilePickerResult> picked = co_await std::move(pick);
        if (!picked) {
            Utils::showMyToast(QStringLiteral("No file selected."));
            co_return;
        }
        if (!shown) co_return;
        // Picking several files throws an AppException, whose message reaches the user through the
        // toast below.
        if (picked->files.size() != 1) throw AppException(QStringLiteral("Please choose one file."));
        const QString path = picked->files.front().path;
        // The overlay is hidden after the sync on success, and again below, which also covers a
        // throw from the sync.
        Utils::showAppLoading();
        auto sync = holder->syncFromFile(path);
        const StockTakingData data = co_await std::move(sync);
        Utils::hideAppLoading();
        if (!shown) co_return;
        if (onImported) onImported();
        // onImported may close the page, so `shown` is checked again before navigating.
        if (!shown) co_return;  // the callback may have closed the page
        if (Navigator* navigator = Navigator::of(shown.get()))
            navigator->pushNamed(QString::fromLatin1(Routes::kAssignPreviewWizard), QVariant::fromValue(data));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only when the try block threw, since every success path returns inside it.
    Utils::hideAppLoading();
    qCWarning(lcStockTaking).noquote() << QStringLiteral("Error picking/uploading file: ") + describeException(failure);
    Utils::showMyToast(Utils::extractErrMsg(failure));
}

}  // namespace stocura::stock_taking
