/*
 * Maps a route name and its argument to an AppRoute by a linear search of a fixed table, where
 * each row pairs a name with a page name, an argument rule and a factory function. generateRoute
 * checks or converts the argument according to the row's rule. make then captures the page name,
 * route name, checked argument and factory in the route's builder lambda, so the widget is created
 * only when the builder is called. Depending on the rule, an argument of the wrong kind throws
 * RouteTypeError or diverts to the splash row, and a name matching no row yields a builder for the
 * not-found page.
 */
#include "core/routes/app_router.h"

#include <QVariantHash>
#include <QVariantMap>

#include "core/routes/page_not_found_page.h"
#include "core/routes/placeholder_page.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "features/audit/ui/pages/ready_to_audit_page.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/pages/scan/audit_scan_page.h"
#include "features/audit/ui/pages/select_item_page.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/pages/stock_taking/assign_and_preview_wizard.h"
#include "features/auth/ui/pages/forgot_password_otp_page.h"
#include "features/auth/ui/pages/forgot_password_page.h"
#include "features/auth/ui/pages/login_page.h"
#include "features/auth/ui/pages/otp_verification_page.h"
#include "features/auth/ui/pages/reset_password_page.h"
#include "features/auth/ui/pages/sign_up_page.h"
#include "features/dashboard/ui/pages/dashboard_page.h"
#include "features/demo/ui/pages/demo_review_page.h"
#include "features/device_page/ui/pages/device_page.h"
#include "features/more/ui/pages/settings_page.h"
#include "features/my_account/data/models/compatible_reader.h"
#include "features/my_account/ui/pages/compatible_reader_detail_page.h"
#include "features/my_account/ui/pages/compatible_readers_page.h"
#include "features/my_account/ui/pages/invitation_page.h"
#include "features/my_account/ui/pages/personal_information_page.h"
#include "features/splash/ui/pages/feature_info.h"
#include "features/splash/ui/pages/get_start_page.h"
#include "features/splash/ui/pages/onboarding_page.h"
#include "features/splash/ui/pages/splash_page.h"

namespace stocura {

namespace {

// What a route does with its argument.
enum class ArgumentRule {
    Ignored,                 // no argument; whatever is passed is ignored
    OptionalText,            // a text or nothing, passed on; another kind is a type error
    OptionalTextDropped,     // a text or nothing, not passed on; another kind is a type error
    DashboardIndex,          // an integer or {"initialIndex": integer}; anything else: 0
    AuditScan,               // AuditScanArgs or an integer id; anything else: splash
    // The only rule that copies the RouteSettings into the AppRoute; the page factory itself
    // receives an empty argument.
    KeptInSettings,          // not tested; the route keeps its settings
    CompatibleReaderOrNone,  // CompatibleReader; nothing: splash; another kind: type error
    StockTakingDataOrNone,   // StockTakingData; nothing: splash; another kind: type error
    StockListArgsRequired,   // StockListArgs; nothing or another kind: type error
};

using PageFactory = QWidget* (*)(const QString& pageName, const QString& routeName, const QVariant& argument);

[[maybe_unused]] QWidget* placeholder(const QString& pageName, const QString& routeName, const QVariant& argument) {
    return new PlaceholderPage(pageName, routeName, argument);
}

// The argument has already been reduced to a plain int by dashboardIndex, so toInt here only
// unwraps it.
QWidget* dashboard(const QString&, const QString&, const QVariant& argument) {
    return DashboardPage::create(argument.toInt());
}

// Reached only after holds<StockListArgs> succeeded, so value<StockListArgs> extracts the caller's
// StockListArgs and not a default-constructed one.
QWidget* stockListPage(const QString&, const QString&, const QVariant& argument) {
    return new stock_list::StockListPage(argument.value<StockListArgs>());
}

// A page without an argument: its own factory reads what it needs from the
// state container.
template <QWidget* (*Create)()>
QWidget* page(const QString&, const QString&, const QVariant&) {
    // Create is a template argument, so each instantiation is a plain function matching
    // PageFactory and can sit in the table; the names and the argument are discarded.
    return Create();
}

// A page that takes the route's argument (already checked by its rule).
template <QWidget* (*Create)(const QVariant&)>
QWidget* pageWithArgument(const QString&, const QString&, const QVariant& argument) {
    return Create(argument);
}

// Built with no arguments; its rule keeps the route's RouteSettings in the AppRoute instead.
QWidget* matchItemPage(const QString&, const QString&, const QVariant&) { return new results::MatchItemPage(); }

// One table row: name is compared with RouteSettings::name, pageName becomes the route's pageName,
// rule selects the argument check in generateRoute, and factory builds the widget.
struct TableEntry {
    const char* name;
    const char* pageName;
    ArgumentRule rule;
    PageFactory factory;
};

// Pages not built yet stand as placeholders (none now); each is replaced by its real
// page's factory without changing the shape of the table.
const TableEntry kTable[] = {
    {Routes::kSplash, "SplashPage", ArgumentRule::Ignored, page<&SplashPage::create>},
    {Routes::kGetStarted, "GetStartPage", ArgumentRule::Ignored, page<&GetStartPage::create>},
    {Routes::kOnboarding, "OnboardingPage", ArgumentRule::Ignored, page<&OnboardingPage::create>},
    {Routes::kFeatureInfo, "FeatureInfo", ArgumentRule::Ignored, page<&FeatureInfo::create>},
    {Routes::kLogin, "LoginPage", ArgumentRule::Ignored, page<&LoginPage::create>},
    {Routes::kDemoReview, "DemoReviewPage", ArgumentRule::Ignored, page<&DemoReviewPage::create>},
    {Routes::kOtpVerification, "OtpVerificationPage", ArgumentRule::OptionalText,
     pageWithArgument<&OtpVerificationPage::create>},
    {Routes::kForgotPasswordOtp, "ForgotPasswordOtpPage", ArgumentRule::OptionalTextDropped,
     page<&ForgotPasswordOtpPage::create>},
    {Routes::kResetPassword, "ResetPasswordPage", ArgumentRule::Ignored, page<&ResetPasswordPage::create>},
    {Routes::kForgotPassword, "ForgotPasswordPage", ArgumentRule::Ignored, page<&ForgotPasswordPage::create>},
    {Routes::kSignUp, "SignUpPage", ArgumentRule::Ignored, page<&SignUpPage::create>},
    {Routes::kDashboard, "DashboardPage", ArgumentRule::DashboardIndex, dashboard},
    {Routes::kDevice, "DevicePage", ArgumentRule::Ignored, page<&DevicePage::create>},
    {Routes::kSelectItem, "SelectItemPage", ArgumentRule::Ignored, page<&SelectItemPage::create>},
    {Routes::kAuditScan, "AuditScanPage", ArgumentRule::AuditScan, pageWithArgument<&AuditScanPage::create>},
    {Routes::kMatchItems, "MatchItemPage", ArgumentRule::KeptInSettings, matchItemPage},
    {Routes::kPersonalInformation, "PersonalInformationPage", ArgumentRule::Ignored,
     page<&account::PersonalInformationPage::create>},
    {Routes::kAccountInvitations, "InvitationPage", ArgumentRule::Ignored, page<&account::InvitationPage::create>},
    {Routes::kCompatibleReaders, "CompatibleReadersPage", ArgumentRule::Ignored,
     page<&account::CompatibleReadersPage::create>},
    {Routes::kCompatibleReaderDetail, "CompatibleReaderDetailPage", ArgumentRule::CompatibleReaderOrNone,
     pageWithArgument<&account::CompatibleReaderDetailPage::create>},
    {Routes::kAssignPreviewWizard, "AssignAndPreviewWizard", ArgumentRule::StockTakingDataOrNone,
     pageWithArgument<&stock_taking::AssignAndPreviewWizard::create>},
    {Routes::kStockList, "StockListPage", ArgumentRule::StockListArgsRequired, stockListPage},
    {Routes::kReadyToAudit, "ReadyToAuditPage", ArgumentRule::Ignored, page<&ReadyToAuditPage::create>},
    {Routes::kSettings, "SettingsPage", ArgumentRule::Ignored, page<&SettingsPage::create>},
};

// Treats both an invalid QVariant (no argument given) and one holding nullptr as absent, so
// callers may pass either for "nothing".
bool isNothing(const QVariant& v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

template <class T>
bool holds(const QVariant& v) {
    // Requires an exact metatype match with no conversion, so a QVariant holding a type merely
    // convertible to T still fails.
    return v.metaType() == QMetaType::fromType<T>();
}

// Only these integer metatypes count as a number; QVariant(2.0) or QVariant("2") is rejected even
// though toInt would give 2.
bool isInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Names the received argument in RouteTypeError messages: "nothing" when it is absent, otherwise
// the Qt type name, such as "QString" or "int".
QString kindOf(const QVariant& v) {
    return isNothing(v) ? QStringLiteral("nothing") : QString::fromLatin1(v.typeName());
}

// Example: QVariant(3) gives 3; a QVariantMap with initialIndex 2 gives 2; a map whose
// initialIndex is the string "2", or any other kind of argument, gives 0.
int dashboardIndex(const QVariant& v) {
    if (isInteger(v)) return v.toInt();
    // Stays invalid when v is neither a map nor a hash; isInteger rejects an invalid variant,
    // which yields 0.
    QVariant index;
    if (v.typeId() == QMetaType::QVariantMap)
        index = v.toMap().value(QStringLiteral("initialIndex"));
    else if (v.typeId() == QMetaType::QVariantHash)
        index = v.toHash().value(QStringLiteral("initialIndex"));
    return isInteger(index) ? index.toInt() : 0;
}

// The builder lambda captures page, routeName, pageArgument and the factory pointer by value, so
// each call of builder creates a new widget from the same values.
AppRoute make(const char* pageName, const QString& routeName, QVariant pageArgument, PageFactory factory,
              std::optional<RouteSettings> settings = std::nullopt) {
    const QString page = QString::fromLatin1(pageName);
    // builder is left empty here and assigned below, once the captured locals exist.
    AppRoute route{page, pageArgument, std::move(settings), {}};
    route.builder = [page, routeName, pageArgument, factory] { return factory(page, routeName, pageArgument); };
    return route;
}

// Builds the splash page under the requested route name with no argument; used when a route's
// argument is missing or unusable.
AppRoute splash(const QString& routeName) {
    // Depends on the splash route being the first row of kTable.
    const TableEntry& entry = kTable[0];
    return make(entry.pageName, routeName, QVariant(), entry.factory);
}

}  // namespace

// Returns on the first row whose name equals settings.name; the argument is checked only against
// that row's rule.
AppRoute generateRoute(const RouteSettings& settings) {
    const QString& name = settings.name;
    const QVariant& arg = settings.arguments;
    for (const TableEntry& entry : kTable) {
        if (name != QLatin1String(entry.name)) continue;
        // The lambda is called only when a rule rejects the argument, so kindOf runs only on that
        // path.
        const auto typeError = [&](const char* expected) {
            return RouteTypeError(name, QString::fromLatin1(expected), kindOf(arg));
        };
        switch (entry.rule) {
        case ArgumentRule::Ignored:
            // Any argument passed is dropped, so these pages always see an empty QVariant.
            return make(entry.pageName, name, QVariant(), entry.factory);
        case ArgumentRule::OptionalText:
        case ArgumentRule::OptionalTextDropped:
            // Example: a QString or an absent argument passes; an int 5 throws with the
            // expectation "a text or nothing" and the kind "int".
            if (!isNothing(arg) && arg.typeId() != QMetaType::QString) throw typeError("a text or nothing");
            return make(entry.pageName, name,
                        entry.rule == ArgumentRule::OptionalText && !isNothing(arg) ? arg : QVariant(), entry.factory);
        case ArgumentRule::DashboardIndex:
            return make(entry.pageName, name, dashboardIndex(arg), entry.factory);
        case ArgumentRule::AuditScan:
            if (holds<AuditScanArgs>(arg)) return make(entry.pageName, name, arg, entry.factory);
            if (isInteger(arg))
                return make(entry.pageName, name, QVariant::fromValue(AuditScanArgs(arg.toInt())), entry.factory);
            // Any other kind, including nothing or a string, builds the splash page instead of
            // throwing.
            return splash(name);
        case ArgumentRule::KeptInSettings:
            // The route carries the whole RouteSettings, arguments included, while the factory
            // gets an empty argument.
            return make(entry.pageName, name, QVariant(), entry.factory, settings);
        case ArgumentRule::CompatibleReaderOrNone:
            // A missing reader is not an error: the splash page is built under this route's name.
            if (isNothing(arg)) return splash(name);
            if (!holds<CompatibleReader>(arg)) throw typeError("CompatibleReader");
            return make(entry.pageName, name, arg, entry.factory);
        case ArgumentRule::StockTakingDataOrNone:
            if (isNothing(arg)) return splash(name);
            if (!holds<StockTakingData>(arg)) throw typeError("StockTakingData");
            return make(entry.pageName, name, arg, entry.factory);
        case ArgumentRule::StockListArgsRequired:
            // Unlike the OrNone rules, an absent argument also throws here, reported with the kind
            // "nothing".
            if (!holds<StockListArgs>(arg)) throw typeError("StockListArgs");
            return make(entry.pageName, name, arg, entry.factory);
        }
    }
    // Reached only when no row's name matched; the route has no argument and no settings.
    AppRoute notFound{QStringLiteral("PageNotFoundPage"), QVariant(), std::nullopt, {}};
    notFound.builder = [] { return new PageNotFoundPage(); };
    return notFound;
}

}  // namespace stocura
