// Sign-up, e-mail verification, sign-in, password reset and sign-out.
#include <SQLiteCpp/SQLiteCpp.h>

#include "http/router.h"
#include "security/secrets.h"
#include "store/account_store.h"
#include "store/clock.h"
#include "store/schema.h"

namespace stocura::standin {

namespace {
// Reset tokens from verifyResetCode stay usable for one hour (3600 seconds). resetPassword
// compares their expires_at with the current time in seconds.
constexpr std::int64_t kResetTokenLifetimeSeconds = 60 * 60;

bool looksLikeEmail(const std::string& email) {
    const size_t at = email.find('@');
    return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
           email.find(' ') == std::string::npos && email.back() != '.';
}

// An absent email adds nothing here; only a present but malformed address is reported.
void checkEmail(const std::optional<std::string>& email, ValidationErrors& errors) {
    if (email && !looksLikeEmail(*email)) errors.add("email", "The email field must be a valid email address.");
}

// With no password nothing is checked. Both rules can fire together, so the password field can get
// two messages. A missing confirmation counts as a mismatch.
void checkNewPassword(const std::optional<std::string>& password, const std::optional<std::string>& confirmation,
                      ValidationErrors& errors) {
    if (!password) return;
    if (password->size() < 8) errors.add("password", "The password field must be at least 8 characters.");
    if (!confirmation || *confirmation != *password)
        errors.add("password", "The password field confirmation does not match.");
}

// The success payload shared by verifyEmail and login. It always reports a verified address and
// valid credentials because both callers reach it only after those hold.
Json signedIn(const std::string& token) {
    return {
        {"access_token", token}, {"token_type", "Bearer"}, {"is_email_verified", true}, {"is_credential_valid", true}};
}

// A miss becomes a validation error on the email field. The dereference below relies on throwIfAny
// leaving the function once an error has been added.
AccountRow requireAccount(SQLite::Database& db, const std::string& email) {
    auto account = findAccount(db, email);
    if (!account) {
        ValidationErrors errors;
        errors.add("email", "We can't find a user with that email address.");
        errors.throwIfAny();
    }
    return *account;
}

// Every validation error is collected before throwing, so one reply can report name, email and
// password problems together. The taken-address check runs only for a well-formed address, so a
// malformed one gets a single email message.
Reply registerAccount(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    BodyFields fields(body, errors);
    const auto name = fields.requiredText("name");
    const auto email = fields.requiredText("email");
    const auto password = fields.requiredText("password");
    const auto confirmation = fields.optionalText("password_confirmation");
    if (name && name->size() > 255) errors.add("name", "The name field must not be greater than 255 characters.");
    checkEmail(email, errors);
    if (email && looksLikeEmail(*email) && findAccount(context.db(), *email))
        errors.add("email", "The email has already been taken.");
    checkNewPassword(password, confirmation, errors);
    errors.throwIfAny();

    SQLite::Statement insert(
        context.db(), "INSERT INTO users(name, email, username, password_hash, created_at) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, *name);
    insert.bind(2, *email);
    insert.bind(3, email->substr(0, email->find('@')));
    insert.bind(4, hashPassword(*password));
    insert.bind(5, nowIso());
    insert.exec();
    // The new account is read back with findAccount because mailCode takes a full account row,
    // including the id the insert just created.
    inviteAccount(context.db(), *email);
    mailCode(context, *findAccount(context.db(), *email), MailPurpose::Verification);
    return Reply::envelope("Registration successful. We have sent a verification code to your email.",
                           {{"email", *email}});
}

// A new code is sent only for a known, still unverified address. An unknown address fails in
// requireAccount.
Reply resendVerification(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    const auto email = BodyFields(body, errors).requiredText("email");
    errors.throwIfAny();
    const auto account = requireAccount(context.db(), *email);
    if (account.verified) throw RequestError::unprocessable("This email address is already verified.");
    mailCode(context, account, MailPurpose::Verification);
    return Reply::envelope("A new verification code has been sent to your email.");
}

Reply verifyEmail(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    BodyFields fields(body, errors);
    const auto email = fields.requiredText("email");
    const auto otp = fields.requiredText("otp");
    errors.throwIfAny();
    const auto account = requireAccount(context.db(), *email);
    // A wrong or expired code leaves the account unverified and issues no token.
    if (account.verified) throw RequestError::unprocessable("This email address is already verified.");
    if (!takeCode(context.db(), account.id, MailPurpose::Verification, *otp))
        throw RequestError::unprocessable("The verification code is invalid or has expired.");
    SQLite::Statement verify(context.db(), "UPDATE users SET verified = 1 WHERE id = ?");
    verify.bind(1, account.id);
    verify.exec();
    // Verifying signs the user in at once with a fresh access token.
    return Reply::envelope("Email verified successfully.", signedIn(issueAccessToken(context.db(), account.id)));
}

// An unknown address and a wrong password give the same message and shape, so the reply does not
// reveal which one failed. Credentials are checked before the verified flag.
Reply login(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    BodyFields fields(body, errors);
    const auto email = fields.requiredText("email");
    const auto password = fields.requiredText("password");
    errors.throwIfAny();
    const auto account = findAccount(context.db(), *email);
    if (!account || !verifyPassword(*password, account->passwordHash))
        return Reply::envelope("Invalid email or password.", {{"access_token", nullptr},
                                                              {"token_type", nullptr},
                                                              {"is_email_verified", nullptr},
                                                              {"is_credential_valid", false}});
    // Correct credentials on an unverified account send a new code on every attempt and return no
    // token, with is_email_verified false.
    if (!account->verified) {
        mailCode(context, *account, MailPurpose::Verification);
        return Reply::envelope("Please verify your email address. We have sent you a new code.",
                               {{"access_token", nullptr},
                                {"token_type", nullptr},
                                {"is_email_verified", false},
                                {"is_credential_valid", true}});
    }
    return Reply::envelope("Login successful.", signedIn(issueAccessToken(context.db(), account->id)));
}

Reply forgotPassword(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    const auto email = BodyFields(body, errors).requiredText("email");
    errors.throwIfAny();
    // Unlike login, an unknown address here is reported as a validation error on the email field.
    mailCode(context, requireAccount(context.db(), *email), MailPurpose::PasswordReset);
    return Reply::envelope("We have sent a password reset code to your email.");
}

// A correct reset code is exchanged for a one-hour reset token. Only the token's SHA-256 hash is
// stored, and the plain token appears only in this reply. resetPassword matches it again by
// hashing what the client sends back.
Reply verifyResetCode(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    BodyFields fields(body, errors);
    const auto email = fields.requiredText("email");
    const auto otp = fields.requiredText("otp");
    errors.throwIfAny();
    const auto account = requireAccount(context.db(), *email);
    if (!takeCode(context.db(), account.id, MailPurpose::PasswordReset, *otp))
        throw RequestError::unprocessable("The reset code is invalid or has expired.");
    const std::string token = randomHex(32);
    const std::int64_t expires = nowSeconds() + kResetTokenLifetimeSeconds;
    SQLite::Statement insert(context.db(),
                             "INSERT INTO reset_tokens(token_hash, user_id, expires_at) VALUES (?, ?, ?)");
    insert.bind(1, sha256Hex(token));
    insert.bind(2, account.id);
    insert.bind(3, expires);
    insert.exec();
    return Reply::envelope("Code verified. You can now choose a new password.",
                           {{"token", token}, {"expires_at", isoTime(expires)}});
}

Reply resetPassword(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    BodyFields fields(body, errors);
    const auto email = fields.requiredText("email");
    const auto token = fields.requiredText("token");
    const auto password = fields.requiredText("password");
    const auto confirmation = fields.optionalText("password_confirmation");
    checkNewPassword(password, confirmation, errors);
    errors.throwIfAny();
    // The token must match this account's id as well as its hash, be unused, and not be past
    // expires_at. The same UPDATE marks it used, so a second reset with the token changes no row,
    // exec returns 0, and the request fails.
    const auto account = requireAccount(context.db(), *email);
    SQLite::Statement use(context.db(),
                          "UPDATE reset_tokens SET used = 1 WHERE token_hash = ? AND user_id = ? AND used = 0 "
                          "AND expires_at >= ?");
    use.bind(1, sha256Hex(*token));
    use.bind(2, account.id);
    use.bind(3, nowSeconds());
    if (use.exec() == 0) throw RequestError::unprocessable("The reset token is invalid or has expired.");
    // The code proved the address; every earlier session ends with the old password.
    SQLite::Statement update(context.db(), "UPDATE users SET password_hash = ?, verified = 1 WHERE id = ?");
    update.bind(1, hashPassword(*password));
    update.bind(2, account.id);
    update.exec();
    SQLite::Statement revoke(context.db(), "UPDATE access_tokens SET revoked = 1 WHERE user_id = ?");
    revoke.bind(1, account.id);
    revoke.exec();
    return Reply::envelope("Your password has been reset.");
}

// Only the token of the current request is revoked, found by its hash. Other sessions of the same
// user stay valid.
Reply logout(RequestContext& context) {
    SQLite::Statement revoke(context.db(), "UPDATE access_tokens SET revoked = 1 WHERE token_hash = ?");
    revoke.bind(1, context.tokenHash());
    revoke.exec();
    return Reply::envelope("Logged out successfully.");
}
}  // namespace

// Every route except logout is public. Logout needs a signed-in caller, whose token hash is what
// it revokes.
void addAuthRoutes(Router& router) {
    using A = Router::Access;
    router.add("POST", "/api/auth/register", A::Public, registerAccount);
    router.add("POST", "/api/auth/verify-email/send", A::Public, resendVerification);
    router.add("POST", "/api/auth/verify-email/verify", A::Public, verifyEmail);
    router.add("POST", "/api/auth/login", A::Public, login);
    router.add("POST", "/api/auth/forgot-password", A::Public, forgotPassword);
    router.add("POST", "/api/auth/forgot-password/verify", A::Public, verifyResetCode);
    router.add("POST", "/api/auth/reset-password", A::Public, resetPassword);
    router.add("POST", "/api/logout", A::SignedIn, logout);
}

}  // namespace stocura::standin
