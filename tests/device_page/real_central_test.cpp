/*
 * With the Qt-backed central installed on a machine with no adapter, the device page shows
 * "Bluetooth Not Supported" in its not-connected info view, and the settings page shows its
 * "Device not connected" title. The test skips when the adapter reports on.
 */
#include "features/device_page/ui/pages/device_page.h"
#include "features/device_page/ui/widgets/not_connected_view.h"
#include "real/qt_ble_central.h"
#include "support/reader_page_fixture.h"

namespace stocura::testing {
namespace {

// This machine has no Bluetooth adapter: the real central tells so at once,
// so the pages need no event to decide.
class RealCentralPagesTest : public ::testing::Test {
protected:
    AppTestEnvironment env;
    PageHarness ui;
    // Set from ui, which is declared just above and so is built first.
    Navigator* navigator = &ui.navigator();
};

TEST_F(RealCentralPagesTest, NoAdapterShowsNotSupportedAndTheSettingsPrompt) {
    auto central = std::make_shared<plugins::QtBleCentral>();
    // The expectations below hold only when no adapter is on.
    if (central->adapterState() == plugins::BleAdapterState::on) GTEST_SKIP() << "an adapter is present";
    // Installed before the first push, so the pages built below use this central.
    env.plugins().set<plugins::BleCentral>(central);

    navigator->pushNamed(QStringLiteral("/device"));
    QCoreApplication::processEvents();
    auto* page = qobject_cast<DevicePage*>(navigator->currentPage());
    ASSERT_NE(page, nullptr);
    // isVisibleTo(page) judges visibility relative to the page, whether or not the window is on
    // screen.
    EXPECT_TRUE(page->notConnectedView()->infoView()->isVisibleTo(page));
    EXPECT_EQ(page->notConnectedView()->infoView()->title(), QStringLiteral("Bluetooth Not Supported"));

    navigator->pushNamed(QStringLiteral("/settings"));
    QCoreApplication::processEvents();
    QWidget* settings = navigator->currentPage();
    auto* title = settings->findChild<QLabel*>(QStringLiteral("NotConnectedTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisibleTo(settings));
    EXPECT_EQ(title->text(), QStringLiteral("Device not connected"));
}

}  // namespace
}  // namespace stocura::testing
