/*
 * Checks that generateRoute maps each route name and argument either to the expected page name and
 * page argument, or to a thrown RouteTypeError. Each RouteCase pairs a label, a name and an
 * argument with an Outcome made by page() or typeError(). routeCases() feeds these cases to the
 * parameterized RouteTable suite, and each label becomes a test name. The fixture's
 * AppTestEnvironment has to exist before a route's builder runs, because the page factories read
 * their holders from the state container. Separate tests cover three more things: "/match-items"
 * keeping its settings, the text of the not-found page, and repeated builds from one route.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QVariantHash>
#include <QVariantMap>

#include "core/routes/app_router.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "features/audit/ui/pages/scan/audit_scan_page.h"
#include "features/my_account/data/models/compatible_reader.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"

namespace stocura {
namespace {

// kind decides whether the test expects a returned route or a throw; page and pageArgument are
// compared only when kind is Page.
struct Outcome {
    enum Kind { Page, TypeError } kind = Page;
    QString page;
    QVariant pageArgument;  // what the page is given
    bool keepsSettings = false;
};

// The argument defaults to an invalid QVariant, so page("LoginPage") expects the route to hand its
// page no argument at all; keepsSettings stays false.
Outcome page(const char* name, QVariant argument = {}) { return {Outcome::Page, QString::fromLatin1(name), argument}; }
// Leaves the page name empty and the argument invalid; the test returns right after EXPECT_THROW,
// so these are never compared.
Outcome typeError() { return {Outcome::TypeError, {}, {}}; }

struct RouteCase {
    const char* label;
    QString name;
    QVariant argument;
    Outcome expected;
};

// Used both as the valid map form for "/dashboard" and as a wrong argument kind for
// "/otp-verification" and "/assign-preview-wizard".
QVariantMap initialIndex(QVariant v) { return {{QStringLiteral("initialIndex"), v}}; }

// Non-default values in every field, so equality with the page argument shows the whole
// AuditScanArgs was passed through, not rebuilt from an id the way AuditScanArgs(42) is.
const AuditScanArgs kFilteredAudit(7, {1, 2}, {3}, QStringLiteral("shoe"));
const CompatibleReader kReader{4, QStringLiteral("VH88"), {}, {}, QStringLiteral("https://example.com/vh88")};
// Filled inside an immediately invoked lambda because StockTakingData is set up field by field;
// the id and headers make it differ from a default value.
const StockTakingData kImport = [] {
    StockTakingData d;
    d.stockTakingId = 12;
    d.headers = {QStringLiteral("EPC"), QStringLiteral("Code")};
    return d;
}();
// Valid only for "/stock-list"; it is also given to "/audit_scan" and to an unknown name to show
// that those routes do not accept it.
const StockListArgs kStockList{9, true};

std::vector<RouteCase> routeCases() {
    // Worked examples for the dashboard: 1, and {"initialIndex": 1} as a map or a hash, give tab
    // 1, while "1", 1.0 or another key give tab 0. For the audit scan, 42 as an int or a qlonglong
    // becomes AuditScanArgs(42), while "42" opens the splash page.
    return {
        // Pages without an argument ignore whatever they are given.
        {"splash", "/", {}, page("SplashPage")},
        {"get started", "/get_started", 5, page("GetStartPage")},
        {"onboarding", "/onboarding", {}, page("OnboardingPage")},
        {"feature info", "/feature-info", {}, page("FeatureInfo")},
        {"login ignores argument", "/login", QStringLiteral("x"), page("LoginPage")},
        {"demo review", "/demo-review", {}, page("DemoReviewPage")},
        {"reset password", "/reset-password", {}, page("ResetPasswordPage")},
        {"forgot password", "/forgot-password", {}, page("ForgotPasswordPage")},
        {"sign up", "/sign_up", {}, page("SignUpPage")},
        {"device", "/device", {}, page("DevicePage")},
        {"select item", "/select-item", {}, page("SelectItemPage")},
        {"personal information", "/personal-information", {}, page("PersonalInformationPage")},
        {"invitations", "/account-invitations", {}, page("InvitationPage")},
        {"compatible readers", "/compatible-readers", {}, page("CompatibleReadersPage")},
        {"ready to audit", "/ready-to-audit", {}, page("ReadyToAuditPage")},
        {"settings", "/settings", {}, page("SettingsPage")},

        // A text or nothing; another kind is a type error.
        {"otp with e-mail", "/otp-verification", QStringLiteral("a@b.c"),
         page("OtpVerificationPage", QStringLiteral("a@b.c"))},
        {"otp without e-mail", "/otp-verification", {}, page("OtpVerificationPage")},
        {"otp with number", "/otp-verification", 5, typeError()},
        {"otp with map", "/otp-verification", initialIndex(1), typeError()},
        {"forgot otp drops the text", "/forgot-password-otp", QStringLiteral("a@b.c"), page("ForgotPasswordOtpPage")},
        {"forgot otp without text", "/forgot-password-otp", {}, page("ForgotPasswordOtpPage")},
        {"forgot otp with number", "/forgot-password-otp", 1, typeError()},

        // Dashboard: an integer or {"initialIndex": integer}; else tab 0.
        {"dashboard without argument", "/dashboard", {}, page("DashboardPage", 0)},
        {"dashboard with index", "/dashboard", 1, page("DashboardPage", 1)},
        {"dashboard with map", "/dashboard", initialIndex(1), page("DashboardPage", 1)},
        {"dashboard with hash", "/dashboard", QVariantHash{{QStringLiteral("initialIndex"), 1}},
         page("DashboardPage", 1)},
        {"dashboard with text index", "/dashboard", initialIndex(QStringLiteral("1")), page("DashboardPage", 0)},
        {"dashboard with fractional index", "/dashboard", initialIndex(1.0), page("DashboardPage", 0)},
        {"dashboard with map of another key", "/dashboard", QVariantMap{{QStringLiteral("index"), 1}},
         page("DashboardPage", 0)},
        {"dashboard with text", "/dashboard", QStringLiteral("1"), page("DashboardPage", 0)},

        // Audit scan: its arguments, or an id; anything else opens the splash page.
        {"audit with arguments", "/audit_scan", QVariant::fromValue(kFilteredAudit),
         page("AuditScanPage", QVariant::fromValue(kFilteredAudit))},
        {"audit with bare id", "/audit_scan", 42, page("AuditScanPage", QVariant::fromValue(AuditScanArgs(42)))},
        {"audit with 64-bit id", "/audit_scan", qlonglong(42),
         page("AuditScanPage", QVariant::fromValue(AuditScanArgs(42)))},
        {"audit without argument", "/audit_scan", {}, page("SplashPage")},
        {"audit with text id", "/audit_scan", QStringLiteral("42"), page("SplashPage")},
        {"audit with stock list args", "/audit_scan", QVariant::fromValue(kStockList), page("SplashPage")},

        // Reader detail and mapping wizard: their record; nothing opens the
        // splash page; another kind is a type error.
        {"reader detail", "/compatible-reader-detail", QVariant::fromValue(kReader),
         page("CompatibleReaderDetailPage", QVariant::fromValue(kReader))},
        {"reader detail without reader", "/compatible-reader-detail", {}, page("SplashPage")},
        {"reader detail with id", "/compatible-reader-detail", 4, typeError()},
        {"wizard", "/assign-preview-wizard", QVariant::fromValue(kImport),
         page("AssignAndPreviewWizard", QVariant::fromValue(kImport))},
        {"wizard without data", "/assign-preview-wizard", {}, page("SplashPage")},
        {"wizard with map", "/assign-preview-wizard", initialIndex(1), typeError()},

        // Stock list: its arguments only.
        {"stock list", "/stock-list", QVariant::fromValue(kStockList),
         page("StockListPage", QVariant::fromValue(kStockList))},
        {"stock list without arguments", "/stock-list", {}, typeError()},
        {"stock list with id", "/stock-list", 9, typeError()},
        {"stock list with audit args", "/stock-list", QVariant::fromValue(kFilteredAudit), typeError()},

        // Near misses of known names.
        {"upper case", "/Login", {}, page("PageNotFoundPage")},
        {"trailing slash", "/login/", {}, page("PageNotFoundPage")},
        {"query part", "/login?x", {}, page("PageNotFoundPage")},
        {"leading space", " /login", {}, page("PageNotFoundPage")},
        {"empty name", "", {}, page("PageNotFoundPage")},
        {"unknown with argument", "/nowhere", QVariant::fromValue(kStockList), page("PageNotFoundPage")},
    };
}

// gtest builds a fresh fixture for each case, so every builder call runs with its own environment.
class RouteTable : public ::testing::TestWithParam<RouteCase> {
protected:
    // Page factories read their holders from the state container.
    testing::AppTestEnvironment env;
};

TEST_P(RouteTable, BuildsThePageOrRejectsTheArgument) {
    const RouteCase& c = GetParam();
    // The argument is passed as it stands; an invalid QVariant is how a case says "no argument".
    const RouteSettings settings{c.name, c.argument};
    if (c.expected.kind == Outcome::TypeError) {
        // The test returns here, so a rejected argument never reaches the builder.
        EXPECT_THROW(generateRoute(settings), RouteTypeError);
        return;
    }
    const AppRoute route = generateRoute(settings);
    EXPECT_EQ(route.pageName, c.expected.page);
    EXPECT_EQ(route.pageArgument, c.expected.pageArgument);
    // Only "/match-items" keeps its settings; no other page can read its
    // name or argument from its route.
    EXPECT_FALSE(route.settings.has_value());
    // Calling the builder actually constructs the page, which exercises the page factory and not
    // only the table entry; the unique_ptr deletes the parentless widget at the end of the test.
    ASSERT_TRUE(route.builder);
    std::unique_ptr<QWidget> built(route.builder());
    ASSERT_NE(built, nullptr);
}

// gtest accepts only letters, digits and underscores in test names, so each other character
// becomes '_'; for example "otp with e-mail" becomes "otp_with_e_mail". Labels must stay distinct
// after this mapping, because gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(AllRoutes, RouteTable, ::testing::ValuesIn(routeCases()),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             std::string name;
                             // The cast to unsigned char keeps std::isalnum defined for bytes
                             // above 127.
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The route stores the name and the map (wrapped in a QVariant) in its settings, while the page
// itself gets an invalid argument.
TEST(RouteTableMatchItems, KeepsItsSettingsAndPassesNothingToThePage) {
    const QVariantMap arguments = MatchItemsArgs::forLastScan(31);
    const AppRoute route = generateRoute({QStringLiteral("/match-items"), arguments});
    EXPECT_EQ(route.pageName, QStringLiteral("MatchItemPage"));
    EXPECT_FALSE(route.pageArgument.isValid());
    ASSERT_TRUE(route.settings.has_value());
    EXPECT_EQ(route.settings->name, QStringLiteral("/match-items"));
    EXPECT_EQ(route.settings->arguments, QVariant(arguments));
}

// None of these three arguments throws; the settings echo each one back unchanged.
TEST(RouteTableMatchItems, AcceptsAnyArgumentWithoutChecking) {
    for (const QVariant& argument : {QVariant(), QVariant(5), QVariant(QStringLiteral("x"))}) {
        const AppRoute route = generateRoute({QStringLiteral("/match-items"), argument});
        EXPECT_EQ(route.pageName, QStringLiteral("MatchItemPage"));
        ASSERT_TRUE(route.settings.has_value());
        EXPECT_EQ(route.settings->arguments, argument);
    }
}

TEST(RouteTablePages, UnknownNameShowsPageNotFoundText) {
    // "/Login" differs from "/login" only in case, and that alone makes it unknown.
    const AppRoute route = generateRoute({QStringLiteral("/Login"), {}});
    std::unique_ptr<QWidget> built(route.builder());
    auto* text = built->findChild<QLabel*>(QStringLiteral("PageNotFoundText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Page not found"));
}

// The id is captured when generateRoute runs; each builder call then makes a separate widget, and
// both carry AuditScanArgs(42).
TEST(RouteTablePages, EachBuildMakesAFreshPageFromTheCapturedArgument) {
    testing::AppTestEnvironment env;  // the scan page reads its scan state from the container
    const AppRoute route = generateRoute({QStringLiteral("/audit_scan"), 42});
    std::unique_ptr<QWidget> first(route.builder());
    std::unique_ptr<QWidget> second(route.builder());
    EXPECT_NE(first.get(), second.get());
    for (QWidget* page : {first.get(), second.get()}) {
        auto* scanPage = qobject_cast<AuditScanPage*>(page);
        ASSERT_TRUE(scanPage);
        EXPECT_EQ(scanPage->args(), AuditScanArgs(42));
    }
}

}  // namespace
}  // namespace stocura
