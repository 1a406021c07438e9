/*
 * Runs a table of four ScannerStatusTile cases, one for each mix of the connected flag and an
 * optional device. Each case checks the title, its underline, the status text and the border
 * colour, and that one click on the row calls the callback once. Every case is built in its own
 * holder page, pushed, checked and popped before the next.
 */
#include <QLabel>
#include <QVBoxLayout>

#include "features/device_page/ui/widgets/scanner_status_tile.h"
#include "support/reader_page_fixture.h"

namespace stocura::testing {
namespace {

class ScannerStatusTileTest : public ReaderPageTest {};

TEST_F(ScannerStatusTileTest, FourFormsAllTappable) {
    struct Case {
        const char* name;
        bool connected;
        std::optional<BleDevice> device;
        const char* title;
        const char* status;
        QRgb border;
    };
    const BleDevice named{QStringLiteral("id-1"), QStringLiteral("VH88 Reader"), nullptr};
    // The title falls back to "Unknown device" when connected without a device. It shows "No
    // device" whenever not connected, even with a named device. The underline follows the
    // connected flag.
    const Case cases[] = {
        {"connected", true, named, "VH88 Reader", "Connected", ScannerStatusTile::kConnectedColor},
        {"connected_no_device", true, std::nullopt, "Unknown device", "Connected", ScannerStatusTile::kConnectedColor},
        {"not_connected_with_device", false, named, "No device", "Not connected", 0xFFE0E0E0},
        {"not_connected", false, std::nullopt, "No device", "Not connected", 0xFFE0E0E0},
    };
    for (const Case& c : cases) {
        // Reset per case, so each case expects exactly one tap.
        int taps = 0;
        auto* holder = new QWidget();
        holder->setObjectName(QStringLiteral("TileHolder"));
        holder->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(holder);
        auto* tile = new ScannerStatusTile(
            c.connected, c.device, [&taps] { ++taps; }, holder);
        layout->addWidget(tile);
        // The stretch keeps the tile at the top at its own height.
        layout->addStretch();
        navigator->push(holder);
        // Lets the pushed page settle before its texts and border are read.
        drain();
        EXPECT_EQ(tile->title()->text(), QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(tile->title()->font().underline(), c.connected) << c.name;
        EXPECT_EQ(tile->statusText()->text(), QString::fromLatin1(c.status)) << c.name;
        EXPECT_EQ(tile->borderColor(), QColor::fromRgba(c.border)) << c.name;
        click(tile->row());
        EXPECT_EQ(taps, 1) << c.name;
        // Only two of the four cases leave a screenshot.
        if (std::string(c.name) == "connected" || std::string(c.name) == "not_connected")
            screenshot(QStringLiteral("scanner_status_tile_") + QString::fromLatin1(c.name));
        // Popped and drained so the next case's holder becomes the current page.
        navigator->pop();
        drain();
    }
}

}  // namespace
}  // namespace stocura::testing
