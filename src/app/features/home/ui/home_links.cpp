/*
 * Fills HomeLinks with the app's implementations: the profile name and its changes from
 * profileProvider, the stock-taking list and spreadsheet-link sheets, the spreadsheet picker, the
 * upload through stockTakingProvider and the device page's status tile. homeLinksProvider hands
 * out one HomeLinks built from these, which the home page copies when it is created.
 */
#include "features/home/ui/home_links.h"

#include "core/error/app_exception.h"
#include "core/utils/file_picker_helper.h"
#include "core/widget/draggable_sheet.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"
#include "features/device_page/ui/widgets/scanner_status_tile.h"
#include "features/home/ui/widgets/google_sheet_link_sheet.h"
#include "features/my_account/provider/account_providers.h"

namespace stocura {

HomeLinks defaultHomeLinks() {
    HomeLinks links;
    links.profileName = []() -> std::optional<QString> {
        // Read at each call, so the current profile is returned, not the one present when the
        // links were built.
        const ProfileState& profile = read(profileProvider)->state();
        if (!profile.user) return std::nullopt;
        return profile.user->name;
    };
    links.watchProfile = [](std::function<void()> changed) {
        // Fires on every profile transition without comparing names; the returned Subscription is
        // what the caller keeps for as long as it wants calls.
        return read(profileProvider)->listen([changed](const ProfileState&, const ProfileState&) { changed(); });
    };
    // No stock taking is open on the home page: no row is marked active.
    links.stockTakingListSheet = [] {
        // Each call builds a fresh sheet with no parent; the widget belongs to whoever shows it.
        return static_cast<QWidget*>(
            new DraggableSheet(new stock_taking::StockTakingListSheet(), DraggableSheet::Options{0.95, 0.25, 0.95}));
    };
    // Without a callback: a successful import closes the sheet and opens the wizard.
    links.googleSheetLinkSheet = [] { return static_cast<QWidget*>(new stock_taking::GoogleSheetLinkSheet()); };
    links.pickSpreadsheetFile = []() -> QCoro::Task<std::optional<PickedSpreadsheet>> {
        auto pick = ::stocura::pickSpreadsheetFile();
        const std::optional<FilePickerResult> picked = co_await std::move(pick);
        if (!picked) co_return std::nullopt;
        // Exactly one file is accepted: several files, or an empty result, raise an error instead
        // of taking the first.
        if (picked->files.size() != 1) throw AppException(QStringLiteral("Please choose one file."));
        co_return PickedSpreadsheet{picked->files.front().name, picked->files.front().path};
    };
    links.syncFromFile = [](QString path) -> QCoro::Task<StockTakingData> {
        // The stock-taking holder is looked up in the current container at call time and held in
        // the coroutine frame across the upload.
        const auto holder = ProviderContainer::current().read(stock_taking::stockTakingProvider);
        auto sync = holder->syncFromFile(path);
        co_return co_await std::move(sync);
    };
    links.scannerStatusTile = [](bool isConnected, std::optional<BleDevice> device, std::function<void()> onTap) {
        return static_cast<QWidget*>(new ScannerStatusTile(isConnected, std::move(device), std::move(onTap)));
    };
    return links;
}

const Provider<HomeLinks> homeLinksProvider{
    "homeLinks", [](ProviderContainer&) { return std::make_shared<HomeLinks>(defaultHomeLinks()); }};

}  // namespace stocura
