#include "features/home/ui/home_links.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/error/app_exception.h"
#include "features/device_page/ui/widgets/scanner_status_tile.h"

namespace stocura {

namespace {

// A sheet body that only names the sheet it stands for.
QWidget* namedBody(const QString& name) {
    auto* body = new QWidget();
    body->setObjectName(name);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 32, 24, 48);
    auto* label = new QLabel(name, body);
    label->setObjectName(QStringLiteral("PlaceholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return body;
}


}  // namespace

HomeLinks defaultHomeLinks() {
    HomeLinks links;
    links.profileName = [] { return std::optional<QString>(); };
    links.stockTakingListSheet = [] { return namedBody(QStringLiteral("StockTakingListSheet")); };
    links.googleSheetLinkSheet = [] { return namedBody(QStringLiteral("GoogleSheetLinkSheet")); };
    links.pickSpreadsheetFile = []() -> QCoro::Task<std::optional<PickedSpreadsheet>> { co_return std::nullopt; };
    links.syncFromFile = [](QString) -> QCoro::Task<StockTakingData> {
        throw AppException(QStringLiteral("Importing a file is not available."));
        co_return StockTakingData{};
    };
    links.scannerStatusTile = [](bool isConnected, std::optional<BleDevice> device, std::function<void()> onTap) {
        return static_cast<QWidget*>(new ScannerStatusTile(isConnected, std::move(device), std::move(onTap)));
    };
    return links;
}

const Provider<HomeLinks> homeLinksProvider{
    "homeLinks", [](ProviderContainer&) { return std::make_shared<HomeLinks>(defaultHomeLinks()); }};

}  // namespace stocura
