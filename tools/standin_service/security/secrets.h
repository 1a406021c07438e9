#pragma once

#include <string>

namespace stocura::standin {

// Salted PBKDF2-SHA256: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hashPassword(const std::string& password);
bool verifyPassword(const std::string& password, const std::string& stored);

// Random bytes as lower-case hex (bearer and reset tokens, file names).
std::string randomHex(int bytes);
// Six decimal digits, uniformly drawn.
std::string sixDigitCode();
// Tokens are kept only as their SHA-256.
std::string sha256Hex(const std::string& text);

}  // namespace stocura::standin
