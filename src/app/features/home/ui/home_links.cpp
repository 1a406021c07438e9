#include "features/home/ui/home_links.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/error/app_exception.h"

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

// A plain tappable row standing in for the reader status tile.
class PlainStatusRow : public QWidget {
public:
    PlainStatusRow(bool isConnected, const std::optional<BleDevice>& device, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("ScannerStatusTile"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 8, 0, 8);
        QString text = isConnected ? QStringLiteral("Scanner connected") : QStringLiteral("Scanner not connected");
        if (isConnected && device && !device->name.isEmpty()) text += QStringLiteral(": ") + device->name;
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("ScannerStatusText"));
        row->addWidget(label, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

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
        return static_cast<QWidget*>(new PlainStatusRow(isConnected, device, std::move(onTap)));
    };
    return links;
}

const Provider<HomeLinks> homeLinksProvider{
    "homeLinks", [](ProviderContainer&) { return std::make_shared<HomeLinks>(defaultHomeLinks()); }};

}  // namespace stocura
