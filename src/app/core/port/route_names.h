/*
 * Gathers the path of every application route as a string constant, so that pushes and stack
 * clears name a route through a constant instead of typing the path again. Changing a value here
 * moves that route for every caller that uses the constant.
 */
#pragma once

namespace stocura {

// Route names of the application (holders navigate by them too).
namespace Routes {
inline constexpr const char* kSplash = "/";
// The paths mix underscores and hyphens, for example "/get_started" and "/feature-info". Each one
// must stay spelled exactly as written, since navigation goes by the text.
inline constexpr const char* kGetStarted = "/get_started";
inline constexpr const char* kOnboarding = "/onboarding";
inline constexpr const char* kFeatureInfo = "/feature-info";
inline constexpr const char* kLogin = "/login";
inline constexpr const char* kDemoReview = "/demo-review";
inline constexpr const char* kOtpVerification = "/otp-verification";
inline constexpr const char* kForgotPasswordOtp = "/forgot-password-otp";
inline constexpr const char* kResetPassword = "/reset-password";
inline constexpr const char* kForgotPassword = "/forgot-password";
inline constexpr const char* kSignUp = "/sign_up";
// "/dashboard" is a separate route from the "/" path of kSplash.
inline constexpr const char* kDashboard = "/dashboard";
inline constexpr const char* kDevice = "/device";
inline constexpr const char* kSelectItem = "/select-item";
inline constexpr const char* kAuditScan = "/audit_scan";
inline constexpr const char* kMatchItems = "/match-items";
inline constexpr const char* kPersonalInformation = "/personal-information";
inline constexpr const char* kAccountInvitations = "/account-invitations";
inline constexpr const char* kCompatibleReaders = "/compatible-readers";
inline constexpr const char* kCompatibleReaderDetail = "/compatible-reader-detail";
inline constexpr const char* kAssignPreviewWizard = "/assign-preview-wizard";
inline constexpr const char* kStockList = "/stock-list";
inline constexpr const char* kReadyToAudit = "/ready-to-audit";
// A new route needs a path that no other constant in this list already uses.
inline constexpr const char* kSettings = "/settings";
}  // namespace Routes

}  // namespace stocura
