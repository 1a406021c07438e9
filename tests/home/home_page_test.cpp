// The home page over the HTTPS test service (GET /api/home) and doubles of
// its links: view choice, texts, colours, navigation with its arguments,
// and the file import.
#include <QScrollArea>

#include <cmath>

#include "async/completion.h"
#include "async/detached.h"
#include "core/error/api_exception.h"
#include "core/routes/placeholder_page.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/custom_button.h"
#include "core/widget/refresh_indicator.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/ui/pages/stock_taking/assign_and_preview_wizard.h"
#include "features/home/provider/home_providers.h"
#include "features/home/ui/pages/home_page.h"
#include "features/my_account/provider/account_providers.h"
#include "home/page_fixture.h"
#include "support/run_task.h"

namespace stocura::testing {
namespace {

// Builds home reply data and drives HomePage over the test service, with its home links replaced
// by doubles. SetUp swaps the profile name, the file picker and the upload for fixture fields, so
// each test chooses the name and the picked file. The upload waits on the upload Completion until
// the test resolves or fails it. The HomeNotifier is read from the container only after the links
// provider has been overridden. load queues one GET /api/home reply and runs home->load, so tests
// set the data before checking texts, views and links. homeJson places the given stock taking and
// scan JSON, with scan null by default, under last_stock_taking and last_scan.
std::string homeJson(const std::string& stockTaking, const std::string& scan = "null") {
    return R"({"last_stock_taking": )" + stockTaking + R"(, "last_scan": )" + scan + "}";
}
const std::string kStockTaking =
    R"({"id": 4, "code": "ST-4", "created_at": "2025-03-05T14:07:00", "stock_count": 12345})";
const std::string kScan = R"({"id": 9, "summary": {"match": {"count": 1234}, "missing": {"count": 7}}})";

class HomePageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        links = defaultHomeLinks();
        links.profileName = [this] { return profileName; };
        // Counts each opening of the picker and returns whatever the test stored in picked; an
        // empty picked means the pick was cancelled.
        links.pickSpreadsheetFile = [this]() -> QCoro::Task<std::optional<PickedSpreadsheet>> {
            ++picks;
            co_return picked;
        };
        // Records the path and the overlay's loading count at the moment of upload, then waits on
        // upload, which the test resolves or fails later.
        links.syncFromFile = [this](QString path) -> QCoro::Task<StockTakingData> {
            uploads.append(path);
            loadingDuringUpload = overlay->loadingCount();
            co_return co_await upload;
        };
        // Each build of the provider hands out a copy of links as it stands at that moment.
        env.container().overrideWith<HomeLinks>(
            homeLinksProvider, [this](ProviderContainer&) { return std::make_shared<HomeLinks>(links); });
        home = env.container().read(homeProvider);
    }

    HomePage* openPage() {
        // A base page sits under the home page, so a home page that is removed or popped leaves
        // BasePage on top.
        pushBasePage();
        page = HomePage::create();
        navigator->push(page);
        drain();
        return page;
    }
    void load(const std::string& data) {
        service.enqueue("GET", "/api/home", TestService::envelope(data));
        // Waits for home->load to finish before draining the event loop, so the page sees the
        // final state.
        runTask(home->load());
        drain();
    }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QString argumentKind() const {
        auto* placeholder = qobject_cast<PlaceholderPage*>(navigator->currentPage());
        // Returns the type name of the argument carried by the placeholder page on top, or an
        // empty string when the top page is not a placeholder.
        return placeholder ? QString::fromLatin1(placeholder->argument().typeName()) : QString();
    }

    HomeLinks links;
    std::optional<QString> profileName;
    std::optional<PickedSpreadsheet> picked;
    Completion<StockTakingData> upload;
    QStringList uploads;
    int picks = 0;
    // Stays at -1 until the upload runs, so a test can tell an upload that never ran from one that
    // saw no overlay.
    int loadingDuringUpload = -1;
    std::shared_ptr<HomeNotifier> home;
    QPointer<HomePage> page;
};

TEST_F(HomePageTest, FirstLoadShowsOnlyTheSpinnerAndARefreshKeepsTheViewWithAGap) {
    openPage();
    auto gate = std::make_shared<ReplyGate>();
    // The held reply keeps the first load pending, so the loading view can be checked.
    service.enqueue("GET", "/api/home", TestService::envelope(homeJson(kStockTaking)).heldBy(gate));
    runDetached(home->load());
    drain();
    EXPECT_EQ(page->currentView(), QStringLiteral("loading"));
    EXPECT_TRUE(find(QStringLiteral("HomeLoadingSpinner"))->isVisible());
    // On a first load with no data yet, only the spinner shows and the scroll area stays hidden.
    EXPECT_FALSE(page->scrollArea()->isVisible());
    gate->release();
    ASSERT_TRUE(waitFor([&] { return page->currentView() == QStringLiteral("welcome"); }));
    EXPECT_EQ(find(QStringLiteral("RefreshingGap")), nullptr);

    auto second = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/home", TestService::envelope(homeJson(kStockTaking)).heldBy(second));
    page->scrollArea()->setFocus();
    // F5 on the focused scroll area starts a refresh, whose reply is held by the second gate.
    QTest::keyClick(page->scrollArea(), Qt::Key_F5);
    drain();
    EXPECT_TRUE(page->refreshIndicator()->isRefreshing());
    EXPECT_EQ(page->currentView(), QStringLiteral("welcome"));
    ASSERT_NE(find(QStringLiteral("RefreshingGap")), nullptr);
    // During the refresh the current view stays and a gap 4 pixels high is added; it goes again
    // once the reply lands.
    EXPECT_EQ(find(QStringLiteral("RefreshingGap"))->height(), 4);
    second->release();
    ASSERT_TRUE(waitFor([&] { return !page->refreshIndicator()->isRefreshing(); }));
    drain();
    EXPECT_EQ(find(QStringLiteral("RefreshingGap")), nullptr);
    // One request per load: the first load and the F5 refresh.
    EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(HomePageTest, FailedFirstLoadShowsTheWelcomeViewAndNoMessage) {
    openPage();
    // A 500 reply fails the load; the page falls back to the welcome view and shows no toast.
    service.enqueue("GET", "/api/home", TestService::json(500, R"({"message": "down"})"));
    runTask(home->load());
    drain();
    EXPECT_EQ(page->currentView(), QStringLiteral("welcome"));
    EXPECT_TRUE(toasts().isEmpty());
}

struct ViewCase {
    const char* label;
    std::string data;
    bool showDashboard;
    const char* view;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.label; }

class HomeViewChoice : public HomePageTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(HomeViewChoice, Chooses) {
    openPage();
    load(GetParam().data);
    // The flag is set after the load has finished, and the view still follows it.
    home->setShowDashboard(GetParam().showDashboard);
    drain();
    EXPECT_EQ(page->currentView(), QString::fromLatin1(GetParam().view));
    screenshot(QStringLiteral("home_") + QString::fromLatin1(GetParam().view));
}

// The dashboard view needs both the flag and a stock taking; if either is missing, the page shows
// welcome.
INSTANTIATE_TEST_SUITE_P(
    Table, HomeViewChoice,
    ::testing::Values(ViewCase{"dashboard with a stock taking", homeJson(kStockTaking, kScan), true, "dashboard"},
                      ViewCase{"dashboard flag without a stock taking", homeJson("null", kScan), true, "welcome"},
                      ViewCase{"no flag", homeJson(kStockTaking), false, "welcome"}));

TEST_F(HomePageTest, GreetsTheFirstWordOfTheProfileNameOrUser) {
    profileName = QStringLiteral("Ann Lee");
    openPage();
    // Only the first word of the profile name is used, so Ann Lee gives Ann.
    EXPECT_EQ(text(QStringLiteral("WelcomeGreeting")), QStringLiteral("Welcome to Stocura, Ann"));
    navigator->pop();
    drain();
    profileName.reset();
    openPage();
    // With no profile name, the greeting falls back to User.
    EXPECT_EQ(text(QStringLiteral("WelcomeGreeting")), QStringLiteral("Welcome to Stocura, User"));
}

// The greeting follows the profile holder: a profile that lands after the
// page was drawn shows at once, with no refresh, and a sign-out's reset
// brings "User" back.
TEST_F(HomePageTest, GreetingFollowsTheProfileHolderWithoutARefresh) {
    // Puts back the default profile name link, so the greeting reads the real profile holder
    // instead of the fixture field.
    links.profileName = defaultHomeLinks().profileName;
    openPage();
    const auto profile = env.container().read(profileProvider);
    EXPECT_EQ(text(QStringLiteral("WelcomeGreeting")), QStringLiteral("Welcome to Stocura, User"));
    const int requestsBefore = service.requestCount();
    service.enqueue(
        "GET", "/api/profile",
        TestService::envelope(
            R"({"id": 7, "name": "Mya Thandar", "email": "mya@example.com", "username": "mya", "user_type": "member"})"));
    runTask(profile->fetchProfile());
    drain();
    ASSERT_TRUE(profile->state().user.has_value()) << profile->state().error.value_or("-").toStdString();
    EXPECT_EQ(text(QStringLiteral("WelcomeGreeting")), QStringLiteral("Welcome to Stocura, Mya"));
    EXPECT_EQ(service.requestCount(), requestsBefore + 1);  // the profile only: no home reload
    profile->reset();
    drain();
    EXPECT_EQ(text(QStringLiteral("WelcomeGreeting")), QStringLiteral("Welcome to Stocura, User"));
}

TEST_F(HomePageTest, ContentWidthFollowsTheWindow) {
    openPage();
    root->resize(1200, 800);
    drain();
    // At 1200 wide the content column is capped at 860.
    EXPECT_EQ(page->contentColumn()->width(), 860);
    root->resize(650, 800);
    drain();
    // The side spacing at the window's scale (the page takes it when the scale changes).
    const int side = static_cast<int>(std::lround(ResponsiveNum::w(16)));
    // Below that cap, the column fills the viewport minus the side spacing on both sides.
    EXPECT_EQ(page->contentColumn()->width(), page->scrollArea()->viewport()->width() - 2 * side);
}

TEST_F(HomePageTest, DashboardViewTexts) {
    openPage();
    load(homeJson(kStockTaking, kScan));
    home->setShowDashboard(true);
    drain();
    EXPECT_EQ(text(QStringLiteral("StockTakingCode")), QStringLiteral("ST-4"));
    // 12345 is shown grouped as 12,345, with the unit in its own label; the scan counts 1234 and 7
    // are shown ungrouped.
    EXPECT_EQ(text(QStringLiteral("StockCount")), QStringLiteral("12,345"));
    EXPECT_EQ(text(QStringLiteral("StockCountUnit")), QStringLiteral(" items"));
    EXPECT_EQ(text(QStringLiteral("MatchItemsCardCount")), QStringLiteral("1234"));
    EXPECT_EQ(text(QStringLiteral("MissingItemsCardCount")), QStringLiteral("7"));
    EXPECT_TRUE(text(QStringLiteral("LastUpdated")).startsWith(QStringLiteral("Last updated: ")));

    // A stock taking with no code, an empty created_at, no stock_count and no scan: the code falls
    // back to My Stock, the date to -, and the counts to 0.
    load(homeJson(R"({"id": 4, "created_at": ""})"));
    home->setShowDashboard(true);
    drain();
    EXPECT_EQ(text(QStringLiteral("StockTakingCode")), QStringLiteral("My Stock"));
    EXPECT_EQ(text(QStringLiteral("LastUpdated")), QStringLiteral("Last updated: -"));
    EXPECT_EQ(text(QStringLiteral("StockCount")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("MatchItemsCardCount")), QStringLiteral("0"));
}

TEST_F(HomePageTest, CheckStockColourFollowsTheLinkStatusAndTheTileTheDevice) {
    openPage();
    load(homeJson(kStockTaking, kScan));
    home->setShowDashboard(true);
    // The reader's name VH88 appears on the tile whenever it is set as the connected device.
    BleDevice reader{QStringLiteral("AA:BB"), QStringLiteral("VH88"), {}};
    struct Case {
        const char* label;
        ConnectionStatus status;
        std::optional<BleDevice> device;
        QColor fill;
        const char* tile;
    };
    for (const Case& c :
         {Case{"connected, no device", ConnectionStatus::connected, std::nullopt, QColor(0xFF007AFF), "No device"},
          Case{"disconnected, device kept", ConnectionStatus::disconnected, reader, QColor(0xFF7F7F7F), "VH88"}}) {
        SCOPED_TRACE(c.label);
        BleConnectionState state;
        state.connectionStatus = c.status;
        state.connectedDevice = c.device;
        link->set(state);
        drain();
        auto* check = find<CustomButton>(QStringLiteral("CheckStockButton"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->backgroundColor(), c.fill);
        EXPECT_EQ(text(QStringLiteral("ScannerStatusTitle")), QString::fromLatin1(c.tile));
    }
    // Not connected: the tap does nothing.
    click(find(QStringLiteral("CheckStockButton")));
    EXPECT_EQ(navigator->currentPage(), page.data());
    EXPECT_TRUE(toasts().isEmpty());
    screenshot(QStringLiteral("home_dashboard_disconnected"));
}

struct LinkCase {
    const char* label;
    std::string data;
    const char* control;
    const char* route;  // empty: stays, with the toast
    const char* toast;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

class HomeLinksTable : public HomePageTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HomeLinksTable, OpensOrToasts) {
    const LinkCase& c = GetParam();
    openPage();
    BleConnectionState connected;
    connected.connectionStatus = ConnectionStatus::connected;
    // The link is connected here, so Check stock acts instead of doing nothing as in the test
    // above.
    link->set(connected);
    load(c.data);
    home->setShowDashboard(true);
    drain();
    click(find(QString::fromLatin1(c.control)));
    // A non-empty route means the click must push that route; the argument checks depend on which
    // control was clicked.
    if (*c.route) {
        ASSERT_FALSE(routeRequests.isEmpty());
        EXPECT_EQ(routeRequests.last().name, QString::fromLatin1(c.route));
        const QVariant arg = routeRequests.last().arguments;
        if (QLatin1String(c.control) == QLatin1String("OpenStockListLink")) {
            // The stock list gets the stock taking id 4 with the flag set to true.
            EXPECT_EQ(arg.value<StockListArgs>(), (StockListArgs{4, true}));
        } else if (QLatin1String(c.control) == QLatin1String("CheckStockButton")) {
            // The scan page gets id 4 with its other two fields empty.
            EXPECT_EQ(arg.value<AuditScanArgs>(), AuditScanArgs(4, {}, {}));
        } else {
            // ViewScanLink passes a map holding scan id 9 and hideExitSession set to true.
            EXPECT_EQ(arg.toMap(),
                      (QVariantMap{{QStringLiteral("scanId"), 9}, {QStringLiteral("hideExitSession"), true}}));
        }
        EXPECT_TRUE(toasts().isEmpty());
    } else {
        EXPECT_EQ(navigator->currentPage(), page.data());
        // Without a route, the page stays on top and exactly one toast with the given text
        // appears.
        EXPECT_EQ(toasts(), QStringList{QString::fromLatin1(c.toast)});
    }
}

// A missing stock taking id, a missing scan or a missing scan id each turn the matching link into
// a toast instead of navigation.
INSTANTIATE_TEST_SUITE_P(
    Table, HomeLinksTable,
    ::testing::Values(LinkCase{"open", homeJson(kStockTaking, kScan), "OpenStockListLink", "/stock-list", ""},
                      LinkCase{"open without id", homeJson(R"({"code": "X"})"), "OpenStockListLink", "",
                               "No stock taking found."},
                      LinkCase{"check stock", homeJson(kStockTaking, kScan), "CheckStockButton", "/audit_scan", ""},
                      LinkCase{"check stock without id", homeJson(R"({"code": "X"})"), "CheckStockButton", "",
                               "No stock taking found."},
                      LinkCase{"view", homeJson(kStockTaking, kScan), "ViewScanLink", "/match-items", ""},
                      LinkCase{"view without scan", homeJson(kStockTaking), "ViewScanLink", "", "No scan data found."},
                      LinkCase{"view without scan id", homeJson(kStockTaking, R"({"code": "S"})"), "ViewScanLink", "",
                               "No scan data found."}));

TEST_F(HomePageTest, ViewKeepsTheScanIdAndHidesTheExitInItsRouteSettings) {
    openPage();
    load(homeJson(kStockTaking, kScan));
    home->setShowDashboard(true);
    drain();
    click(find(QStringLiteral("ViewScanLink")));
    const auto top = navigator->topRoute();
    // The map is read from the route settings of the top route; having exactly two keys shows that
    // nothing else is passed.
    ASSERT_TRUE(top && top->settings);
    const QVariantMap args = top->settings->arguments.toMap();
    EXPECT_EQ(args.value(QStringLiteral("scanId")).toInt(), 9);
    EXPECT_EQ(args.value(QStringLiteral("hideExitSession")).toBool(), true);
    EXPECT_EQ(args.size(), 2);
}

TEST_F(HomePageTest, ReaderTileOpensTheDevicePage) {
    openPage();
    click(find(QStringLiteral("ScannerStatusRow")));
    // The reader tile opens the device page without any home data loaded.
    EXPECT_EQ(topPage(), QStringLiteral("DevicePage"));
}

// Opens the import sheet and chooses the file import; the picker opens
// 300 ms after the sheet closed.
class HomeImport : public HomePageTest {
protected:
    void chooseFileImport() {
        click(find(QStringLiteral("ImportFileButton")));
        ASSERT_NE(find(QStringLiteral("ImportFileSheet")), nullptr);
        click(find(QStringLiteral("ImportFileEntry")));
        EXPECT_EQ(navigator->depth(), 2);  // the sheet closed at once
        EXPECT_EQ(picks, 0);
        // 350 ms covers the 300 ms delay between the sheet closing and the picker opening.
        drain(350);
        EXPECT_EQ(picks, 1);
    }
};

TEST_F(HomeImport, SheetScreenshotAndGoogleSheetEntry) {
    openPage();
    click(find(QStringLiteral("ImportFileButton")));
    screenshot(QStringLiteral("home_import_sheet"));
    // Choosing the Google Sheet entry closes the import sheet and opens the link sheet in its
    // place.
    click(find(QStringLiteral("GoogleSheetLinkEntry")));
    EXPECT_EQ(find(QStringLiteral("ImportFileSheet")), nullptr);
    EXPECT_NE(find(QStringLiteral("googleSheetLinkSheet")), nullptr);
}

TEST_F(HomeImport, CancelToastsAndShowsNoOverlay) {
    openPage();
    chooseFileImport();
    // An empty picked means no file: one toast, no loading overlay and no upload.
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("No file selected.")});
    EXPECT_EQ(overlay->loadingCount(), 0);
    EXPECT_TRUE(uploads.isEmpty());
}

TEST_F(HomeImport, SuccessOpensTheWizardWithTheData) {
    picked = PickedSpreadsheet{QStringLiteral("stock.csv"), QStringLiteral("/tmp/stock.csv")};
    openPage();
    chooseFileImport();
    EXPECT_EQ(uploads, QStringList{QStringLiteral("/tmp/stock.csv")});
    // The overlay held one loading entry while the upload was pending.
    EXPECT_EQ(loadingDuringUpload, 1);
    StockTakingData data;
    data.stockTakingId = 12;
    data.headers = {QStringLiteral("RFID code")};
    data.code = QStringLiteral("ST-12");
    // Resolving the upload ends the overlay and pushes the wizard with the same data.
    upload.resolve(data);
    drain();
    EXPECT_EQ(overlay->loadingCount(), 0);
    EXPECT_EQ(topPage(), QStringLiteral("AssignAndPreviewWizard"));
    auto* wizard = qobject_cast<stock_taking::AssignAndPreviewWizard*>(navigator->currentPage());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->data(), data);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(HomeImport, FailureClosesTheOverlayAndToastsTheExtractedText) {
    picked = PickedSpreadsheet{QStringLiteral("stock.csv"), QStringLiteral("/tmp/stock.csv")};
    openPage();
    chooseFileImport();
    // The ApiException message is toasted unchanged, and the page stays on top.
    upload.fail(ApiException(QStringLiteral("The file has no header row.")));
    drain();
    EXPECT_EQ(overlay->loadingCount(), 0);
    EXPECT_EQ(navigator->currentPage(), page.data());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("The file has no header row.")});
}

TEST_F(HomeImport, PageClosedDuringTheUploadPushesAndShowsNothing) {
    picked = PickedSpreadsheet{QStringLiteral("stock.csv"), QStringLiteral("/tmp/stock.csv")};
    openPage();
    chooseFileImport();
    // Removes the home page while the upload is still pending; the QPointer becomes null once the
    // page is gone.
    navigator->removeRoute(page);
    drain();
    ASSERT_TRUE(page.isNull());
    StockTakingData data;
    data.stockTakingId = 12;
    // The late result must push no wizard and show no toast, and the overlay still ends, leaving
    // only BasePage.
    upload.resolve(data);
    drain();
    EXPECT_EQ(topPage(), QStringLiteral("BasePage"));
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(overlay->loadingCount(), 0);
}

}  // namespace
}  // namespace stocura::testing
