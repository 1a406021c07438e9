#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "features/device_page/data/models/ble_connection_state.h"
#include "state/event_stream.h"
#include "state/provider.h"

class QWidget;

namespace stocura {

// A spreadsheet the user picked: its name and its path on disk.
struct PickedSpreadsheet {
    QString name;
    QString path;
};

// What the home page uses of the stock-taking import, the account pages and
// the device page. Each link defaults to a stand-in until its piece lands;
// the piece replaces its link in defaultHomeLinks(). Tests override the
// provider.
struct HomeLinks {
    // The signed-in user's full name; none while no profile is loaded.
    std::function<std::optional<QString>()> profileName;
    // Calls `changed` whenever the profile may have changed, for as long as
    // the subscription lives (the greeting follows a profile that arrives
    // after the page was drawn).
    std::function<Subscription(std::function<void()> changed)> watchProfile;
    // Bodies of the "Open File" sheet and of the spreadsheet-link sheet.
    std::function<QWidget*()> stockTakingListSheet;
    std::function<QWidget*()> googleSheetLinkSheet;
    // The spreadsheet picker (csv, xls, xlsx); none when cancelled.
    std::function<QCoro::Task<std::optional<PickedSpreadsheet>>()> pickSpreadsheetFile;
    // Uploads the file as a new stock taking; throws on failure.
    std::function<QCoro::Task<StockTakingData>(QString path)> syncFromFile;
    // The reader status tile.
    std::function<QWidget*(bool isConnected, std::optional<BleDevice> device, std::function<void()> onTap)>
        scannerStatusTile;
};

HomeLinks defaultHomeLinks();
extern const Provider<HomeLinks> homeLinksProvider;

}  // namespace stocura
