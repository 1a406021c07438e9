/*
 * Runs "Update Stocks" as detached coroutines. showUpdateStockSheet starts runUpdateOptions, which
 * waits for the import choice sheet to close. It then opens the link sheet or, after a scheduler
 * sleep, runs pickFileAndUpdate. Each step checks the context with StillShown after every wait,
 * because the page may have gone meanwhile.
 */
#include "features/audit/ui/widgets/stock_taking/update_stock_sheet.h"

#include "async/detached.h"
#include "core/error/app_exception.h"
#include "core/utils/error_extraction.h"
#include "core/utils/file_picker_helper.h"
#include "core/utils/utils.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_taking/import_choice_sheet.h"
#include "features/audit/ui/widgets/stock_taking/update_stock_url_sheet.h"
#include "time/scheduler.h"

namespace stocura::stock_taking {

namespace {

QCoro::Task<> runUpdateOptions(QWidget* context, int stockTakingId, std::function<void()> onDone) {
    const StillShown<QWidget> shown(context);
    const std::function<QWidget*()> builder = [] {
        return new ImportChoiceSheet(QStringLiteral("Update Stocks"), QStringLiteral("updateOptions"));
    };
    RouteResult closed = showPlatformModalBottomSheet(context, builder);
    const QVariant result = co_await closed;
    const auto choice = ImportChoiceSheet::choiceOf(result);
    // A sheet closed without a choice, or a page no longer shown, ends the flow.
    if (!choice || !shown) co_return;
    if (*choice == ImportChoice::Link) {
        showUpdateStockUrlSheet(shown.get(), stockTakingId, onDone);
        co_return;
    }
    auto& scheduler = *ProviderContainer::current().read(schedulerProvider);
    // Waits kPickerDelay after the choice sheet has closed before the picker opens, then checks
    // the page again.
    co_await scheduler.sleep(kPickerDelay);
    if (!shown) co_return;
    auto update = pickFileAndUpdate(shown.get(), stockTakingId, onDone);
    co_await std::move(update);
}
}  // namespace

void showUpdateStockSheet(QWidget* context, int stockTakingId, std::function<void()> onDone) {
    runDetached(runUpdateOptions(context, stockTakingId, std::move(onDone)),
                QStringLiteral("stock taking: update options"));
}

// The repository, filters and list are read before the first await, so they are held for the whole
// flow.
QCoro::Task<> pickFileAndUpdate(QWidget* context, int stockTakingId, std::function<void()> onDone) {
    const StillShown<QWidget> shown(context);
    auto& c = ProviderContainer::current();
    const auto repository = c.read(stockTakingRepoProvider);
    const auto filters = c.read(stock_list::stockFiltersProvider(stockTakingId));
    const auto list = c.read(stock_list::stockListProvider(stockTakingId));
    std::exception_ptr failure;
    try {
        auto pick = pickSpreadsheetFile();
        const std::optional<FilePickerResult> picked = co_await std::move(pick);
        // A cancelled pick only shows a toast; the loading overlay has not been shown yet.
        if (!picked) {
            Utils::showMyToast(QStringLiteral("No file selected."));
            co_return;
        }
        // Zero or several files throw, so the catch below turns this into a toast with the
        // message.
        if (picked->files.size() != 1) throw AppException(QStringLiteral("Please choose one file."));
        Utils::showAppLoading();
        auto update = repository->updateFromFile(stockTakingId, picked->files.front().path);
        co_await std::move(update);
        Utils::hideAppLoading();
        // The overlay is hidden before this check, so it never stays up when the page has gone.
        if (!shown) co_return;
        Utils::showMyToast(QStringLiteral("Stock updated successfully"));
        filters->reset();
        auto reload = list->resetFilters();
        co_await std::move(reload);
        // The reload is a wait too: the page may have gone meanwhile.
        if (!shown) co_return;
        if (onDone) onDone();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached from any throw, including the pick and the reload. Hiding the overlay covers a
    // failed upload, and the toast shows the extracted message.
    Utils::hideAppLoading();
    Utils::showMyToast(Utils::extractErrMsg(failure));
}

}  // namespace stocura::stock_taking
