/*
 * Hashes passwords with PBKDF2-SHA256 and draws tokens and codes from RAND_bytes, throwing when no
 * random bytes can be had. hashPassword writes iterations, salt and hash into one "$"-separated
 * string. verifyPassword splits that string at its first three "$" and recomputes with the stored
 * iteration count and salt, so changing kIterations leaves older hashes verifiable.
 */
#include "security/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace stocura::standin {

namespace {
constexpr int kIterations = 60000;

// Writes two lower-case digits per byte, so n bytes give 2n characters; pair holds the two digits
// plus the terminating NUL.
std::string toHex(const unsigned char* data, size_t length) {
    std::string out;
    char pair[3];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", data[i]);
        out += pair;
    }
    return out;
}

std::vector<unsigned char> randomBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    if (RAND_bytes(bytes.data(), count) != 1) throw std::runtime_error("no random bytes");
    return bytes;
}

// The salt goes in as its hex text, not as decoded bytes, so hashing and verifying must pass the
// same text. The 32 output bytes give 64 hex characters.
std::string derive(const std::string& password, const std::string& saltHex, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("password hashing failed");
    return toHex(out, sizeof out);
}
}  // namespace

std::string hashPassword(const std::string& password) {
    const std::string salt = randomHex(16);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + salt + "$" + derive(password, salt, kIterations);
}

// The text before the first "$" is not checked. Lengths are compared first because CRYPTO_memcmp
// compares a fixed count, taking the same time wherever the bytes differ.
bool verifyPassword(const std::string& password, const std::string& stored) {
    const size_t a = stored.find('$');
    const size_t b = stored.find('$', a + 1);
    const size_t c = stored.find('$', b + 1);
    if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
    const int iterations = std::stoi(stored.substr(a + 1, b - a - 1));
    const std::string expected = stored.substr(c + 1);
    const std::string actual = derive(password, stored.substr(b + 1, c - b - 1), iterations);
    return actual.size() == expected.size() && CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

std::string randomHex(int bytes) {
    const auto data = randomBytes(bytes);
    return toHex(data.data(), data.size());
}

std::string sixDigitCode() {
    // Rejection sampling keeps every code equally likely.
    for (;;) {
        const auto bytes = randomBytes(4);
        const unsigned value =
            (unsigned(bytes[0]) << 24) | (unsigned(bytes[1]) << 16) | (unsigned(bytes[2]) << 8) | unsigned(bytes[3]);
        // 4294000000 is 4294 × 1000000, the largest multiple of a million below 2^32. Each
        // remainder 0..999999 therefore comes from exactly 4294 accepted values.
        if (value >= 4294000000u) continue;
        char text[8];
        // %06u pads with zeros, so 42 becomes "000042".
        std::snprintf(text, sizeof text, "%06u", value % 1000000u);
        return text;
    }
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return toHex(digest, length);
}

}  // namespace stocura::standin
