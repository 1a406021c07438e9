/*
 * Converts the sign-in reply between its JSON form and the struct, and prints it for logs. Reading
 * takes each of the four keys as optional. Writing emits all four keys, with null for any absent
 * value, so reading the written object gives back equal optionals. The printed form lists the
 * token type and both flags but leaves out the access token.
 */
#include "features/auth/data/models/login_response.h"

namespace stocura::auth {

namespace {
json::Json orNull(const std::optional<QString>& text) {
    return text ? json::Json(text->toStdString()) : json::Json(nullptr);
}
json::Json orNull(const std::optional<bool>& flag) { return flag ? json::Json(*flag) : json::Json(nullptr); }
// Absent values print as the word null, matching how the JSON form writes them.
QString printed(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }
QString printed(const std::optional<bool>& flag) {
    if (!flag) return QStringLiteral("null");
    return *flag ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

LoginResponse LoginResponse::fromJson(const json::ObjectReader& reader) {
    LoginResponse out;
    out.accessToken = reader.optionalString("access_token");
    out.tokenType = reader.optionalString("token_type");
    out.isEmailVerified = reader.optionalBool("is_email_verified");
    out.isCredentialValid = reader.optionalBool("is_credential_valid");
    return out;
}

json::Json LoginResponse::toJson() const {
    json::Json out = json::Json::object();
    out["access_token"] = orNull(accessToken);
    out["token_type"] = orNull(tokenType);
    out["is_email_verified"] = orNull(isEmailVerified);
    out["is_credential_valid"] = orNull(isCredentialValid);
    return out;
}

QString LoginResponse::toString() const {
    return QStringLiteral("LoginResponse(tokenType: ") + printed(tokenType) + QStringLiteral(", isEmailVerified: ") +
           printed(isEmailVerified) + QStringLiteral(", isCredentialValid: ") + printed(isCredentialValid) +
           QStringLiteral(")");
}

}  // namespace stocura::auth
