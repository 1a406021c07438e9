// One audit through the whole program, as a user does it: the real start-up
// and root view, the real HTTP client against an in-process stand-in service,
// the simulated reader behind the real link on the manual clock, and the
// real file dialogs (the sample list is picked, and the export saved, by
// typing into Qt's own file dialog). Only clicks and keys drive it; every
// step checks what is on screen and leaves a screenshot
// (<build>/screenshots/e2e_<step>.png).
//
// Doubles stand only for what this machine cannot have: the Bluetooth
// adapter (the simulated reader behind the real link), audio output (the
// match sound is recorded, not played), the camera, and the system's file
// manager and browser (opening a saved file or a link would start another
// program).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "async/detached.h"
#include "core/app/app.h"
#include "core/app/app_main.h"
#include "core/data/api/api_service.h"
#include "core/routes/navigator.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/service/http_client/http_client_provider.h"
#include "core/service/token_storage_service.h"
#include "core/widget/custom_button.h"
#include "core/widget/lazy_rows_view.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "core/widget/toast_overlay.h"
#include "engine/engine_application.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/widgets/results/summary_card.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/stock_rows_model.h"
#include "features/auth/provider/auth_providers.h"
#include "features/splash/provider/onboarding_notifier.h"
#include "log/log.h"
#include "real/desktop_image_picker.h"
#include "real/json_preferences_store.h"
#include "real/keychain_secure_store.h"
#include "real/qt_file_picker.h"
#include "real/qt_save_file_dialog.h"
#include "real/system_standard_folders.h"
#include "real/system_time_zone.h"
#include "sim/simulated_reader_tags.h"
#include "sim/virtual_vh88.h"
#include "standin_service/standin_service.h"
#include "support/app_test_environment.h"
#include "support/fake_engine_context.h"
#include "support/qt_printers.h"
#include "support/reader_page_fixture.h"
#include "support/run_task.h"
#include "support/standin_client.h"
#include "support/test_paths.h"
#include "support/ui/file_dialog_driver.h"
#include "support/ui/page_harness.h"
#include "support/ui/wheel.h"
#include "support/xlsx_cells.h"

namespace stocura::testing {
namespace {

using namespace std::chrono_literals;

// The reader holds the simulated reader's tags: those of STK-0001, STK-0002,
// STK-0004, the sold-out STK-0005 of the sample list
// (tools/standin_service/sample), and one of no stock.

const QString kName = QStringLiteral("Ann Walker");
const QString kEmail = QStringLiteral("ann.walker@example.com");
const QString kPassword = QStringLiteral("Walk-1234");

// Any reply object, taken whole (for what the walk asks the stand-in itself).
struct AnyObject {
    json::Json value;
    static AnyObject fromJson(const json::ObjectReader& r) { return {r.raw()}; }
};

class AuditWalk : public ::testing::Test {
protected:
    AuditWalk() {
        installStandin(standin, env.container());
        sim::VirtualVH88::Options reader;
        for (const char* epc : sim::kSimulatedReaderTags) reader.tags.append(QByteArray::fromHex(epc));
        reader_ = env.bleCentral->addReader(reader);
        // The real platform services wherever this machine has them.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        env.plugins().set<plugins::FilePicker>(std::make_shared<plugins::QtFilePicker>());
        env.plugins().set<plugins::SaveFileDialog>(std::make_shared<plugins::QtSaveFileDialog>());
        env.plugins().set<plugins::ImagePicker>(std::make_shared<plugins::DesktopImagePicker>());
        env.plugins().set<plugins::StandardFolders>(std::make_shared<plugins::SystemStandardFolders>());
        env.plugins().set<plugins::PreferencesStore>(
            std::make_shared<plugins::JsonPreferencesStore>(userFolders_.path(QStringLiteral("preferences.json"))));
        env.plugins().set<plugins::TimeZoneSource>(std::make_shared<plugins::SystemTimeZone>());
        // The system's keyring under a name of this run's own (a developer's
        // own session stays untouched); without one the program's memory
        // fallback keeps the token.
        secureStore_ = std::make_shared<plugins::KeychainSecureStore>(
            QStringLiteral("stocura-walk-%1").arg(QCoreApplication::applicationPid()));
        env.plugins().set<plugins::SecureStore>(secureStore_);
    }
    ~AuditWalk() override {
        ui_.reset();
        context_.setRootView(nullptr);
        PageHarness::drain();
        setUncaughtErrorHandler(nullptr);
        engine::EngineApplication::setEventErrorHandler(nullptr);
        enableDiagnostics();
        AuthInterceptor::resetForTesting();
    }

    // The program's start-up on the test's container, in a window of the design size.
    void start() {
        runTask(appMain(context_, env.container()));
        auto* app = qobject_cast<App*>(context_.root());
        ASSERT_NE(app, nullptr);
        // The splash decides on the next turn of the loop: drawn before that.
        const std::vector<RouteInfo> routes = app->navigator()->routes();
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(routes[0].widget->property("pageName").toString(), QStringLiteral("SplashPage"));
        app->resize(PageHarness::kDesignSize);
        app->show();
        EXPECT_TRUE(app->findChild<QWidget*>(QStringLiteral("SplashLogo"))->isVisible());
        EXPECT_TRUE(app->grab().toImage().save(
            QDir(PageHarness::screenshotFolder()).filePath(QStringLiteral("e2e_1_splash.png"))));
        ui_ = std::make_unique<PageHarness>(*app, *app->navigator(), *app->toastOverlay());
        toasts_ = new ToastRecorder(app->toastOverlay());
    }

    PageHarness& ui() { return *ui_; }
    ApiService& api() { return *env.container().read(apiServiceProvider); }

    // Runs the event loop until `done` (replies, queued steps), at most `limit`;
    // the manual clock does not move.
    static bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        QDeadlineTimer deadline(limit);
        // Wakes the loop now and then, so the condition is looked at even
        // when nothing else arrives.
        QTimer tick;
        tick.start(10);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        PageHarness::drain();
        return true;
    }
    // The visible widget named so, once it is there.
    // A page that draws again (the greeting when the profile lands) replaces
    // the widget, so it is looked for again after the loop settles.
    QWidget* waitForWidget(const QString& name, std::chrono::milliseconds limit = 20s) {
        QDeadlineTimer deadline(limit);
        while (waitUntil([&] { return ui_->findIfAny(name) != nullptr; },
                         std::chrono::milliseconds(deadline.remainingTime()))) {
            if (QWidget* found = ui_->findIfAny(name)) return found;
            if (deadline.hasExpired()) break;
        }
        ADD_FAILURE() << "no visible widget named " << name.toStdString() << "; pages "
                      << ui_->pageNames().join(',').toStdString();
        return nullptr;
    }
    bool waitForPage(const QString& pageName) {
        const bool shown = waitUntil([&] { return topPageName() == pageName; });
        EXPECT_TRUE(shown) << "expected " << pageName.toStdString() << ", pages "
                           << ui_->pageNames().join(',').toStdString();
        return shown;
    }
    QString topPageName() const {
        const QStringList names = ui_->pageNames();
        return names.isEmpty() ? QString() : names.last();
    }
    // A visible widget of that name showing `text` (buttons by their label).
    QWidget* findWithText(const QString& name, const QString& text) const {
        for (QWidget* w : ui_->root().findChildren<QWidget*>(name)) {
            if (!w->isVisible()) continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text() == text) return w;
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text() == text) return w;
            for (QLabel* label : w->findChildren<QLabel*>())
                if (label->text() == text) return w;
        }
        return nullptr;
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        PageHarness::drain();
    }
    void type(const QString& field, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(ui_->find(field));
        ASSERT_NE(edit, nullptr) << field.toStdString();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, text);
    }
    // The entries of a column dropdown of the mapping wizard.
    QStringList dropdownEntries(const QString& name) const {
        QStringList entries;
        if (auto* combo = qobject_cast<QComboBox*>(ui_->find(name)))
            for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
        return entries;
    }
    // Opens the dropdown with a click and picks `entry` with the arrow keys and Return.
    void chooseInDropdown(const QString& name, const QString& entry) {
        auto* combo = qobject_cast<QComboBox*>(ui_->find(name));
        ASSERT_NE(combo, nullptr) << name.toStdString();
        const int wanted = combo->findText(entry);
        ASSERT_GE(wanted, 0) << entry.toStdString();
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(waitUntil([&] { return list->isVisible(); })) << name.toStdString();
        const int from = list->currentIndex().isValid() ? list->currentIndex().row() : combo->currentIndex();
        for (int i = from; i < wanted; ++i) QTest::keyClick(list, Qt::Key_Down);
        for (int i = from; i > wanted; --i) QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !list->isVisible(); }));
        EXPECT_EQ(combo->currentText(), entry) << name.toStdString();
    }
    QString text(const QString& name) const {
        auto* label = qobject_cast<QLabel*>(ui_->findIfAny(name));
        return label ? label->text() : QString();
    }
    // Moves the manual clock in 10 ms steps, letting the loop run in between.
    void advance(Millis by) {
        for (Millis done{0}; done < by; done += 10ms) {
            env.clock().advance(std::min<Millis>(10ms, by - done));
            QCoreApplication::processEvents();
        }
        PageHarness::drain();
    }
    void screenshot(const QString& step) { ui_->screenshot(QStringLiteral("e2e_") + step); }
    // A file dialog is a window of its own: its picture is taken apart.
    static void screenshotOf(QWidget* window, const QString& step) {
        EXPECT_TRUE(window->grab().toImage().save(
            QDir(PageHarness::screenshotFolder()).filePath(QStringLiteral("e2e_") + step + QStringLiteral(".png"))));
    }
    bool sawToast(const QString& text) const { return toasts_ && toasts_->texts.contains(text); }
    bool sawToastStartingWith(const QString& start, QString* whole = nullptr) const {
        if (!toasts_) return false;
        for (const QString& t : toasts_->texts)
            if (t.startsWith(start)) {
                if (whole) *whole = t;
                return true;
            }
        return false;
    }

    // The user's folders (downloads, documents, settings) in a folder of the
    // test's own, so the real folder and preferences services write nowhere else.
    class UserFolders {
    public:
        UserFolders() {
            for (const char* name : kVariables) saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv("HOME", root_.path().toUtf8());
            for (const char* name : kVariables)
                if (qstrcmp(name, "HOME") != 0) qunsetenv(name);  // the folders follow HOME
        }
        ~UserFolders() {
            for (const auto& [name, value, set] : saved_) set ? qputenv(name, value) : qunsetenv(name);
        }
        QString path(const QString& name) const { return root_.filePath(name); }

    private:
        static constexpr const char* kVariables[] = {"HOME",           "XDG_CONFIG_HOME",  "XDG_DATA_HOME",
                                                     "XDG_CACHE_HOME", "XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR"};
        struct Saved {
            const char* name;
            QByteArray value;
            bool set;
        };
        QTemporaryDir root_;
        QList<Saved> saved_;
    };

    UserFolders userFolders_;
    standin::StandinService standin;  // outlives the client of env's container
    AppTestEnvironment env;
    std::shared_ptr<sim::VirtualVH88> reader_;
    std::shared_ptr<plugins::KeychainSecureStore> secureStore_;

private:
    QTemporaryDir dataDir_;  // no identity options: that start-up step fails and is tolerated
    FakeEngineContext context_{env.plugins(), dataDir_.path(), paths::sourceAssets()};
    std::unique_ptr<PageHarness> ui_;
    ToastRecorder* toasts_ = nullptr;
};

TEST_F(AuditWalk, FromFirstRunThroughAnAuditToSignInAgain) {
    // ---- 1. First run: splash, get started, the five slides, feature information, sign-in.
    start();
    ASSERT_TRUE(waitForPage(QStringLiteral("GetStartPage")));
    screenshot(QStringLiteral("1_get_started"));
    click(ui().find(QStringLiteral("GetStartedButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("OnboardingPage")));
    const QStringList slideTitles = {QStringLiteral("Your digital inventory"), QStringLiteral("Connect to Scan"),
                                     QStringLiteral("Scan and Check in Seconds"),
                                     QStringLiteral("Spot Missing & Overstocked Items"),
                                     QStringLiteral("Keep Records of Your Scans")};
    for (int slide = 0; slide < slideTitles.size(); ++slide) {
        QStringList shownTitles;
        for (QWidget* w : ui().root().findChildren<QWidget*>(QStringLiteral("OnboardingTitle")))
            if (w->isVisible() && w->visibleRegion().boundingRect().width() > w->width() / 2)
                shownTitles << static_cast<QLabel*>(w)->text();
        EXPECT_EQ(shownTitles, QStringList{slideTitles[slide]}) << "slide " << slide;
        screenshot(QStringLiteral("1_slide_%1").arg(slide + 1));
        click(ui().find(QStringLiteral("OnboardingNextButton")));
    }
    ASSERT_TRUE(waitForPage(QStringLiteral("FeatureInfo")));
    EXPECT_FALSE(text(QStringLiteral("FeatureInfoTitle")).isEmpty());
    screenshot(QStringLiteral("1_feature_info"));
    click(ui().find(QStringLiteral("FeatureInfoGetStartedButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("LoginPage")));
    screenshot(QStringLiteral("1_sign_in"));

    // ---- 2. Sign-up; the code page refuses a wrong code and stays; the mailed code opens the dashboard.
    click(ui().find(QStringLiteral("signUpLink")));
    ASSERT_TRUE(waitForPage(QStringLiteral("SignUpPage")));
    type(QStringLiteral("nameField"), kName);
    type(QStringLiteral("emailField"), kEmail);
    type(QStringLiteral("passwordField"), kPassword);
    type(QStringLiteral("confirmationField"), kPassword);
    screenshot(QStringLiteral("2_sign_up"));
    click(ui().find(QStringLiteral("createAccountButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("OtpVerificationPage")));
    const std::optional<std::string> mailed =
        standin.latestCode(kEmail.toStdString(), standin::MailPurpose::Verification);
    ASSERT_TRUE(mailed.has_value());
    const QString code = QString::fromStdString(*mailed);
    QString wrong = code;
    wrong[0] = code[0] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    // The page hands its e-mail to the holder after the code field's first frame.
    ASSERT_TRUE(waitUntil([&] { return env.container().read(emailVerificationProvider)->state().email == kEmail; }));
    QWidget* codeField = ui().find(QStringLiteral("otpField"));
    QTest::mouseClick(codeField, Qt::LeftButton);
    QTest::keyClicks(codeField, wrong);
    click(ui().find(QStringLiteral("verifyButton")));
    const QString refused = QStringLiteral("The verification code is invalid or has expired.");
    ASSERT_TRUE(waitUntil([&] { return sawToast(refused); }));
    EXPECT_EQ(topPageName(), QStringLiteral("OtpVerificationPage"));
    screenshot(QStringLiteral("2_wrong_code"));
    advance(ToastOverlay::kToastDuration);
    for (int i = 0; i < 6; ++i) QTest::keyClick(codeField, Qt::Key_Backspace);
    QTest::keyClicks(codeField, code);
    click(ui().find(QStringLiteral("verifyButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("DashboardPage")));
    EXPECT_EQ(ui().pageNames(), QStringList{QStringLiteral("DashboardPage")});
    ASSERT_NE(waitForWidget(QStringLiteral("WelcomeGreeting")), nullptr);
    screenshot(QStringLiteral("2_dashboard"));

    // ---- 3. Import from home: the file dialog (the sample's path typed), the wizard with the file's headers,
    // mapping, preview, submit.
    const QString sample = QString::fromStdString(standin::StandinService::sampleStockListFile().string());
    click(ui().find(QStringLiteral("ImportFileButton")));
    ASSERT_NE(waitForWidget(QStringLiteral("ImportFileSheet")), nullptr);
    screenshot(QStringLiteral("3_import_sheet"));
    click(ui().find(QStringLiteral("ImportFileEntry")));
    QFileDialog* picker = waitForFileDialog();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->fileMode(), QFileDialog::ExistingFile);
    screenshotOf(picker, QStringLiteral("3_file_dialog"));
    enterInFileDialog(picker, sample);
    ASSERT_TRUE(waitForPage(QStringLiteral("AssignAndPreviewWizard")));
    EXPECT_TRUE(noFileDialogShown());
    const QStringList fileHeaders{
        QStringLiteral("RFID code"), QStringLiteral("Stock code"), QStringLiteral("Name"),    QStringLiteral("Group"),
        QStringLiteral("Location"),  QStringLiteral("Image URL"),  QStringLiteral("Sold out")};
    EXPECT_EQ(dropdownEntries(QStringLiteral("dropdown_rfid")), QStringList{QStringLiteral("None")} + fileHeaders);
    screenshot(QStringLiteral("3_wizard"));
    chooseInDropdown(QStringLiteral("dropdown_stockCode"), QStringLiteral("Stock code"));
    chooseInDropdown(QStringLiteral("dropdown_rfid"), QStringLiteral("RFID code"));
    chooseInDropdown(QStringLiteral("dropdown_group"), QStringLiteral("Group"));
    chooseInDropdown(QStringLiteral("dropdown_location"), QStringLiteral("Location"));
    chooseInDropdown(QStringLiteral("dropdown_soldoutStatus"), QStringLiteral("Sold out"));
    screenshot(QStringLiteral("3_mapped"));
    {
        // Scrolling the step with the pointer on a dropdown the user is not in
        // moves the step and leaves the choice.
        auto* step = qobject_cast<QScrollArea*>(ui().find(QStringLiteral("assignFieldsScroll")));
        auto* stockCode = qobject_cast<QComboBox*>(ui().find(QStringLiteral("dropdown_stockCode")));
        ASSERT_TRUE(step && stockCode);
        ASSERT_FALSE(stockCode->hasFocus());
        ASSERT_TRUE(step->viewport()->rect().contains(stockCode->mapTo(step->viewport(), stockCode->rect().center())));
        const int top = step->verticalScrollBar()->value();
        turnWheelOver(stockCode, -120);
        PageHarness::drain();
        EXPECT_GT(step->verticalScrollBar()->value(), top);
        EXPECT_EQ(stockCode->currentText(), QStringLiteral("Stock code"));
        screenshot(QStringLiteral("3_mapping_scrolled"));
    }
    click(ui().find(QStringLiteral("wizardNext")));
    ASSERT_NE(waitForWidget(QStringLiteral("stockPreviewStep")), nullptr);
    EXPECT_NE(waitForWidget(QStringLiteral("previewCard")), nullptr);
    screenshot(QStringLiteral("3_preview"));
    click(ui().find(QStringLiteral("createStockListButton")));
    ASSERT_TRUE(
        waitUntil([&] { return findWithText(QStringLiteral("DialogTitle"), QStringLiteral("Mapping Complete")); }));
    screenshot(QStringLiteral("3_mapping_complete"));
    click(findWithText(QStringLiteral("DialogActionButton"), QStringLiteral("OK")));
    ASSERT_TRUE(waitForPage(QStringLiteral("StockListPage")));
    auto* list = qobject_cast<stock_list::StockListPage*>(ui().navigator().currentPage());
    ASSERT_NE(list, nullptr);
    const auto shownCodes = [&] {
        QStringList codes;
        for (QWidget* w : ui().root().findChildren<QWidget*>(QStringLiteral("stockCode")))
            if (w->isVisible()) codes << static_cast<QLabel*>(w)->text();
        codes.sort();
        return codes;
    };
    // The sold-out STK-0005 is not in stock.
    ASSERT_TRUE(waitUntil([&] { return list->rowsModel()->rowCount() == 7; }));
    EXPECT_EQ(shownCodes().value(0), QStringLiteral("STK-0001"));
    EXPECT_FALSE(shownCodes().contains(QStringLiteral("STK-0005")));
    screenshot(QStringLiteral("3_stock_list"));
    // An opened card shows each field once.
    const QList<QWidget*> builtRows = list->listView()->builtRows();
    auto* firstCard = builtRows.isEmpty() ? nullptr : qobject_cast<stock_list::StockCard*>(builtRows.first());
    ASSERT_NE(firstCard, nullptr);
    click(firstCard->card()->titleLabel());
    ASSERT_TRUE(firstCard->card()->isExpanded());
    QStringList cardLabels;
    for (QLabel* label : firstCard->findChildren<QLabel*>(QStringLiteral("keyValueLabel")))
        if (label->isVisible()) cardLabels << label->text();
    EXPECT_EQ(cardLabels,
              (QStringList{QStringLiteral("Group:"), QStringLiteral("Location:"), QStringLiteral("Name:")}));
    screenshot(QStringLiteral("3_open_card"));
    click(firstCard->card()->titleLabel());

    // ---- 4. Filter to one location; "Scan" without a reader; connect the simulated reader; "Scan".
    click(ui().find(QStringLiteral("stockListFilter")));
    // The sheet shows its groups once its options are loaded; the user taps then.
    const auto groupChips = [&] {
        QStringList labels;
        for (auto* chip : ui().root().findChildren<QAbstractButton*>())
            if (chip->objectName().startsWith(QStringLiteral("groupChip_")) && chip->isVisible())
                labels << chip->text();
        labels.sort();
        return labels;
    };
    ASSERT_TRUE(waitUntil([&] { return !groupChips().isEmpty(); }));
    EXPECT_EQ(groupChips(),
              (QStringList{QStringLiteral("Bracelets"), QStringLiteral("Necklaces"), QStringLiteral("Rings")}));
    screenshot(QStringLiteral("4_filter_sheet"));
    click(ui().find(QStringLiteral("selectLocationEntry")));
    ASSERT_TRUE(waitForPage(QStringLiteral("SelectLocationPage")));
    QWidget* showcaseA = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : ui().root().findChildren<QWidget*>())
            if (w->objectName().startsWith(QStringLiteral("location_")) && w->isVisible() &&
                static_cast<QAbstractButton*>(w)->text() == QStringLiteral("Showcase A"))
                showcaseA = w;
        return showcaseA != nullptr;
    }));
    click(showcaseA);
    EXPECT_EQ(text(QStringLiteral("locationCount")), QStringLiteral("1 location selected"));
    screenshot(QStringLiteral("4_select_location"));
    click(ui().find(QStringLiteral("locationApply")));
    ASSERT_TRUE(waitForPage(QStringLiteral("StockListPage")));
    ASSERT_TRUE(waitUntil([&] { return list->rowsModel()->rowCount() == 3; }));
    EXPECT_EQ(shownCodes(),
              (QStringList{QStringLiteral("STK-0001"), QStringLiteral("STK-0002"), QStringLiteral("STK-0003")}));
    screenshot(QStringLiteral("4_filtered_stock_list"));

    click(ui().find(QStringLiteral("stockListScan")));
    ASSERT_NE(waitForWidget(QStringLiteral("DialogTitle")), nullptr);
    EXPECT_EQ(text(QStringLiteral("DialogTitle")), QStringLiteral("Device Not Connected"));
    screenshot(QStringLiteral("4_device_not_connected"));
    click(findWithText(QStringLiteral("DialogActionButton"), QStringLiteral("Connect Device")));
    ASSERT_TRUE(waitForPage(QStringLiteral("DevicePage")));
    screenshot(QStringLiteral("4_device_page"));
    click(ui().find(QStringLiteral("SearchDeviceButton")));
    advance(1500ms);
    auto* devices = qobject_cast<QListView*>(waitForWidget(QStringLiteral("DeviceList")));
    ASSERT_NE(devices, nullptr);
    ASSERT_EQ(devices->model()->rowCount(), 1);
    EXPECT_EQ(devices->model()->index(0, 0).data().toString(), QStringLiteral("VH88 Reader"));
    screenshot(QStringLiteral("4_device_list"));
    QTest::mouseClick(devices->viewport(), Qt::LeftButton, Qt::NoModifier,
                      devices->visualRect(devices->model()->index(0, 0)).center());
    PageHarness::drain();
    advance(200ms);
    ASSERT_NE(waitForWidget(QStringLiteral("ContinueButton")), nullptr);
    EXPECT_TRUE(text(QStringLiteral("ConnectedSentence")).contains(QStringLiteral("VH88 Reader")));
    screenshot(QStringLiteral("4_connected_sheet"));
    click(ui().find(QStringLiteral("ContinueButton")));
    advance(1s);  // the link's own start-up frames
    ASSERT_NE(waitForWidget(QStringLiteral("ConnectedDeviceName")), nullptr);
    screenshot(QStringLiteral("4_connected"));
    click(ui().find(QStringLiteral("BackButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("StockListPage")));
    EXPECT_EQ(list->rowsModel()->rowCount(), 3);
    // The audit covers the whole list: the filter's badge clears the location.
    click(ui().find(QStringLiteral("filterClearBadge")));
    ASSERT_TRUE(waitUntil([&] { return list->rowsModel()->rowCount() == 7; }));
    click(ui().find(QStringLiteral("stockListScan")));
    ASSERT_TRUE(waitForPage(QStringLiteral("AuditScanPage")));

    // ---- 5. The audit: expected codes, countdown, tags as read, the lock, "Match".
    // The page first stops the reader (confirmed on the reader's clock), then loads the expected codes.
    advance(20ms);
    ASSERT_NE(waitForWidget(QStringLiteral("CountdownText")), nullptr);
    EXPECT_EQ(env.container().read(auditScanProvider)->state().expectedRfids.size(), 7u);
    for (const char* value : {"3", "2", "1"}) {
        EXPECT_EQ(text(QStringLiteral("CountdownText")), QStringLiteral("Scanning start in %1 seconds").arg(value));
        if (QLatin1String(value) == QLatin1String("3")) screenshot(QStringLiteral("5_countdown"));
        advance(1s);
    }
    advance(20ms);
    ASSERT_NE(waitForWidget(QStringLiteral("ScanningView")), nullptr);
    for (int read = 1; read <= 5; ++read) {
        advance(100ms);
        EXPECT_EQ(text(QStringLiteral("AppBarTitle")), QStringLiteral("Scanning... (%1)").arg(read));
        if (read == 2) {
            screenshot(QStringLiteral("5_scanning"));
            // Closing with tags read asks first; "Cancel" keeps the scan with its reads.
            click(ui().find(QStringLiteral("CloseButton")));
            auto* leave = qobject_cast<ReusableConfirmationSheet*>(waitForWidget(QStringLiteral("LeaveScanSheet")));
            ASSERT_NE(leave, nullptr);
            screenshot(QStringLiteral("5_leave_scan"));
            click(leave->cancelButton());
            ASSERT_TRUE(waitUntil([&] { return !ui().findIfAny(QStringLiteral("LeaveScanSheet")); }));
            EXPECT_EQ(text(QStringLiteral("AppBarTitle")), QStringLiteral("Scanning... (2)"));
        }
    }
    // Four expected stocks are not on the shelf: no lock, the user pauses.
    advance(300ms);
    EXPECT_EQ(text(QStringLiteral("AppBarTitle")), QStringLiteral("Scanning... (5)"));
    EXPECT_TRUE(env.audioPlayer->plays.isEmpty());  // no match sound
    click(ui().find(QStringLiteral("PauseScanButton")));
    ASSERT_NE(waitForWidget(QStringLiteral("PausedView")), nullptr);
    advance(100ms);
    EXPECT_EQ(text(QStringLiteral("AppBarTitle")), QStringLiteral("Scanned list (5)"));
    screenshot(QStringLiteral("5_paused"));
    click(ui().find(QStringLiteral("MatchButton")));
    QString created;
    ASSERT_TRUE(
        waitUntil([&] { return sawToastStartingWith(QStringLiteral("Scan created successfully: "), &created); }));
    ASSERT_TRUE(waitForPage(QStringLiteral("MatchItemPage")));
    screenshot(QStringLiteral("5_scan_created"));
    advance(ToastOverlay::kToastDuration);
    const json::Json home = runTask(api().getHomeData<AnyObject>()).data.value().value;
    const std::string scanCode = home.at("last_scan").at("code").get<std::string>();
    EXPECT_EQ(created, QStringLiteral("Scan created successfully: ") + QString::fromStdString(scanCode));
    const int scanId = home.at("last_scan").at("id").get<int>();

    // ---- 6. Results: the counts the stand-in computed, and the location view.
    const auto count = [&](const char* card) {
        auto* c = qobject_cast<results::SummaryCard*>(ui().findIfAny(QString::fromLatin1(card)));
        return c ? c->countText() : QStringLiteral("-");
    };
    // STK-0005, sold out yet read, exceeds.
    ASSERT_TRUE(waitUntil([&] { return count("ExpectedSummaryCard") == QStringLiteral("7"); }));
    EXPECT_EQ(count("MatchSummaryCard"), QStringLiteral("3"));
    EXPECT_EQ(count("MissingSummaryCard"), QStringLiteral("4"));
    EXPECT_EQ(count("ExceedSummaryCard"), QStringLiteral("1"));
    EXPECT_EQ(count("UnknownSummaryCard"), QStringLiteral("1"));
    // The stock cards arrive by their own request; the picture shows them.
    waitForWidget(QStringLiteral("ExpandableStockCard"));
    screenshot(QStringLiteral("6_results"));
    click(ui().find(QStringLiteral("ViewLocationButton")));
    ASSERT_NE(waitForWidget(QStringLiteral("LocationRow0")), nullptr);
    QStringList locationRows;
    for (int i = 0; QWidget* row = ui().findIfAny(QStringLiteral("LocationRow%1").arg(i)); ++i) {
        QStringList texts;
        for (QLabel* label : row->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        locationRows << texts.join(QLatin1Char(' '));
    }
    // Matched of expected per location; the sold-out STK-0005 counts in neither.
    EXPECT_EQ(locationRows, (QStringList{QStringLiteral("Back room 0 / 2"), QStringLiteral("Showcase A 2 / 3"),
                                         QStringLiteral("Showcase B 1 / 2")}));
    screenshot(QStringLiteral("6_locations"));

    // ---- 7. Export: saved with its notification; the file holds the stand-in's bytes.
    click(ui().find(QStringLiteral("SaveExportButton")));
    QWidget* notification = waitForWidget(QStringLiteral("ExportSavedNotification"));
    ASSERT_NE(notification, nullptr);
    QStringList notificationTexts;
    for (QLabel* label : notification->findChildren<QLabel*>())
        if (!label->text().isEmpty()) notificationTexts << label->text();
    EXPECT_TRUE(notificationTexts.contains(QStringLiteral("Export saved successfully")))
        << notificationTexts.join('|').toStdString();
    screenshot(QStringLiteral("7_export_saved"));
    const std::optional<QString> downloadsPath = runTask(plugins::SystemStandardFolders().downloads());
    ASSERT_TRUE(downloadsPath.has_value());
    EXPECT_TRUE(downloadsPath->startsWith(userFolders_.path(QString()))) << downloadsPath->toStdString();
    const QDir downloads(*downloadsPath);
    const QStringList saved = downloads.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << downloads.path().toStdString();
    QFile file(downloads.filePath(saved[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ExportReply served = runTask(api().exportScan(scanId));
    EXPECT_FALSE(served.bytes.isEmpty());
    const QByteArray savedBytes = file.readAll();
    EXPECT_TRUE(savedBytes == served.bytes)
        << "saved " << savedBytes.size() << " bytes, served " << served.bytes.size();
    // Each column once, the sold-out one before the status.
    const QList<QStringList> results = xlsxSheetRows(savedBytes);
    ASSERT_FALSE(results.isEmpty());
    EXPECT_EQ(results[0], (QStringList{"Stock code", "RFID code", "Group", "Location", "Name", "Sold out", "Status"}));
    advance(6s);  // the notification's time

    // "Save as": the save dialog, a target path typed; the file there holds the same bytes.
    QTemporaryDir chosenFolder;
    const QString target = chosenFolder.filePath(QStringLiteral("march audit.xlsx"));
    click(ui().find(QStringLiteral("SaveExportAsButton")));
    QFileDialog* saveAs = waitForFileDialog();
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->acceptMode(), QFileDialog::AcceptSave);
    screenshotOf(saveAs, QStringLiteral("7_save_as_dialog"));
    enterInFileDialog(saveAs, chosenFolder.filePath(QStringLiteral("march audit")));  // the suffix is added
    ASSERT_TRUE(waitUntil([&] { return sawToast(QStringLiteral("Export shared successfully")); }));
    EXPECT_TRUE(noFileDialogShown());
    QFile savedAs(target);
    ASSERT_TRUE(savedAs.open(QIODevice::ReadOnly)) << target.toStdString();
    EXPECT_TRUE(savedAs.readAll() == served.bytes);
    screenshot(QStringLiteral("7_saved_as"));
    advance(ToastOverlay::kToastDuration);

    // ---- 8. "Exit session": the home tab shows the last stock list and the last scan's counts.
    click(ui().find(QStringLiteral("ExitSessionButton")));
    QWidget* sheet = waitForWidget(QStringLiteral("ReusableConfirmationSheet"));
    ASSERT_NE(sheet, nullptr);
    screenshot(QStringLiteral("8_exit_session"));
    click(sheet->findChild<QWidget*>(QStringLiteral("CustomButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("DashboardPage")));
    ASSERT_NE(waitForWidget(QStringLiteral("HomeDashboardView")), nullptr);
    const json::Json lastTaking = runTask(api().getHomeData<AnyObject>()).data.value().value.at("last_stock_taking");
    EXPECT_EQ(text(QStringLiteral("StockTakingCode")),
              QString::fromStdString(lastTaking.at("code").get<std::string>()));
    EXPECT_EQ(lastTaking.at("stock_count").get<int>(), 8);
    EXPECT_EQ(text(QStringLiteral("StockCount")), QStringLiteral("8"));
    EXPECT_EQ(text(QStringLiteral("MatchItemsCardCount")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("MissingItemsCardCount")), QStringLiteral("4"));
    screenshot(QStringLiteral("8_home"));

    // My account, logout, "Confirm Logout": the sign-in page.
    click(ui().find(QStringLiteral("BottomTabMyAccount")));
    ASSERT_TRUE(waitUntil([&] { return text(QStringLiteral("profileName")) == kName; }));
    screenshot(QStringLiteral("8_my_account"));
    click(ui().find(QStringLiteral("logoutTile")));
    ASSERT_TRUE(
        waitUntil([&] { return findWithText(QStringLiteral("DialogTitle"), QStringLiteral("Confirm Logout")); }));
    screenshot(QStringLiteral("8_confirm_logout"));
    click(findWithText(QStringLiteral("DialogActionButton"), QStringLiteral("Logout")));
    ASSERT_TRUE(waitForPage(QStringLiteral("LoginPage")));
    EXPECT_EQ(ui().pageNames(), QStringList{QStringLiteral("LoginPage")});
    screenshot(QStringLiteral("8_signed_out"));
    advance(ToastOverlay::kToastDuration);

    type(QStringLiteral("emailField"), kEmail);
    type(QStringLiteral("passwordField"), kPassword);
    click(ui().find(QStringLiteral("loginButton")));
    ASSERT_TRUE(waitForPage(QStringLiteral("DashboardPage")));
    ASSERT_NE(waitForWidget(QStringLiteral("WelcomeGreeting")), nullptr);
    // The hidden My Account tab loads the profile with the dashboard; the
    // greeting names the user as soon as it lands, with no refresh.
    const QString greeting = QStringLiteral("Welcome to Stocura, ") + kName.section(QLatin1Char(' '), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return text(QStringLiteral("WelcomeGreeting")) == greeting; }))
        << text(QStringLiteral("WelcomeGreeting")).toStdString();
    screenshot(QStringLiteral("8_signed_in_again"));

    // And out again.
    click(ui().find(QStringLiteral("BottomTabMyAccount")));
    click(waitForWidget(QStringLiteral("logoutTile")));
    ASSERT_TRUE(
        waitUntil([&] { return findWithText(QStringLiteral("DialogTitle"), QStringLiteral("Confirm Logout")); }));
    click(findWithText(QStringLiteral("DialogActionButton"), QStringLiteral("Logout")));
    ASSERT_TRUE(waitForPage(QStringLiteral("LoginPage")));
    EXPECT_EQ(ui().pageNames(), QStringList{QStringLiteral("LoginPage")});
    EXPECT_EQ(runTask(TokenStorageService(secureStore_).getToken()), std::nullopt);
}

}  // namespace
}  // namespace stocura::testing
