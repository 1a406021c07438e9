#include "throwaway_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace stocura::tools {

namespace {
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("throw-away certificate: ") + what);
}

EVP_PKEY* newKey() {
    // The returned key belongs to the caller and is released with EVP_PKEY_free.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    check(key != nullptr, "key generation");
    return key;
}

// The context names the issuer and the subject, so "hash" and "keyid:always" can be worked out
// from their keys; without a config database every value must be literal. -1 appends the
// extension, and X509_add_ext stores its own copy, so the local one is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Version 2 means X.509 v3, because the field counts from zero. Validity starts 24 hours in the
// past, so a clock up to a day behind still accepts the certificate, and ends validDays later;
// 3650 days gives 315,360,000 seconds, computed in long. With no issuer, the certificate's own
// subject becomes its issuer, which makes it self-signed.
X509* newCertificate(EVP_PKEY* key, const std::string& commonName, long serial, X509* issuer, int validDays) {
    X509* cert = X509_new();
    check(cert != nullptr, "certificate");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), static_cast<long>(validDays) * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Stocura loopback"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

// Copies the BIO's bytes and frees the BIO, so the caller must not use it afterwards.
std::string bioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(length));
    BIO_free(bio);
    return out;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    check(in.good(), "cannot read a certificate file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes to "<path>.part" and then renames it over path, so path never holds a half-written file.
// For a secret file the mode is set to 0600 before any bytes go in. The inner block closes the
// stream before the rename.
void writeFile(const std::filesystem::path& path, const std::string& text, bool secret) {
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        check(out.good(), "cannot write a certificate file");
        if (secret) ::chmod(temporary.c_str(), 0600);
        out << text;
        check(out.good(), "cannot write a certificate file");
    }
    std::filesystem::rename(temporary, path);
}

template <class T, class Read>
T* readPem(const std::string& pem, Read read) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    T* value = read(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    check(value != nullptr, "unreadable PEM file");
    return value;
}
}  // namespace

std::shared_ptr<ThrowawayCertificates> ThrowawayCertificates::generate(const std::vector<std::string>& dnsNames,
                                                                       const std::vector<std::string>& ipAddresses,
                                                                       int validDays) {
    std::shared_ptr<ThrowawayCertificates> out(new ThrowawayCertificates());
    EVP_PKEY* caKey = newKey();
    out->ca_ = newCertificate(caKey, "Stocura loopback CA", 1, nullptr, validDays);
    addExtension(out->ca_, out->ca_, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(out->ca_, out->ca_, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(out->ca_, out->ca_, NID_subject_key_identifier, "hash");
    // All extensions are added before signing, because the signature covers them.
    const bool caSigned = X509_sign(out->ca_, caKey, EVP_sha256()) > 0;

    out->leafKey_ = newKey();
    const std::string commonName = dnsNames.empty() ? std::string("localhost") : dnsNames.front();
    out->leaf_ = newCertificate(out->leafKey_, commonName, 2, out->ca_, validDays);
    std::string alt;
    for (const auto& dns : dnsNames) alt += (alt.empty() ? "" : ",") + std::string("DNS:") + dns;
    for (const auto& ip : ipAddresses) alt += (alt.empty() ? "" : ",") + std::string("IP:") + ip;
    addExtension(out->leaf_, out->ca_, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(out->leaf_, out->ca_, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(out->leaf_, out->ca_, NID_ext_key_usage, "serverAuth");
    addExtension(out->leaf_, out->ca_, NID_authority_key_identifier, "keyid:always");
    if (!alt.empty()) addExtension(out->leaf_, out->ca_, NID_subject_alt_name, alt.c_str());
    const bool leafSigned = X509_sign(out->leaf_, caKey, EVP_sha256()) > 0;
    // Both signing results are stored before caKey is freed, so the checks below run with the key
    // already released.
    EVP_PKEY_free(caKey);
    check(caSigned, "CA signature");
    check(leafSigned, "leaf signature");
    return out;
}

std::shared_ptr<ThrowawayCertificates> ThrowawayCertificates::loadOrCreate(const std::filesystem::path& dir) {
    const auto caPath = dir / "ca.pem";
    const auto leafPath = dir / "leaf.pem";
    const auto keyPath = dir / "leaf.key";
    // Unless all three files exist, a whole new set is generated and written.
    if (std::filesystem::exists(caPath) && std::filesystem::exists(leafPath) && std::filesystem::exists(keyPath)) {
        std::shared_ptr<ThrowawayCertificates> out(new ThrowawayCertificates());
        out->ca_ = readPem<X509>(readFile(caPath), PEM_read_bio_X509);
        out->leaf_ = readPem<X509>(readFile(leafPath), PEM_read_bio_X509);
        out->leafKey_ = readPem<EVP_PKEY>(readFile(keyPath), PEM_read_bio_PrivateKey);
        // X509_check_private_key returns 1 only when the key matches the leaf's public key.
        check(X509_check_private_key(out->leaf_, out->leafKey_) == 1, "leaf.key does not belong to leaf.pem");
        return out;
    }
    auto out = generate({"localhost"}, {"127.0.0.1"}, 3650);
    std::filesystem::create_directories(dir);
    BIO* leaf = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(leaf, out->leaf_);
    BIO* key = BIO_new(BIO_s_mem());
    // The null cipher writes the key unencrypted, which is why its file is written with the secret
    // flag.
    PEM_write_bio_PrivateKey(key, out->leafKey_, nullptr, nullptr, 0, nullptr, nullptr);
    writeFile(keyPath, bioText(key), true);
    writeFile(leafPath, bioText(leaf), false);
    writeFile(caPath, out->caPem(), false);
    return out;
}

ThrowawayCertificates::~ThrowawayCertificates() {
    X509_free(leaf_);
    EVP_PKEY_free(leafKey_);
    X509_free(ca_);
}

std::string ThrowawayCertificates::caPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, ca_);
    return bioText(bio);
}

// When der starts as null, i2d_X509 allocates the buffer itself, and OPENSSL_free releases it once
// it has been copied.
std::string ThrowawayCertificates::leafDer() const {
    unsigned char* der = nullptr;
    const int length = i2d_X509(leaf_, &der);
    check(length > 0, "leaf encoding");
    std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    return out;
}

// SHA-256 of the leaf's DER form as lowercase hex: 32 digest bytes become 64 characters, two per
// byte, written into a three-byte buffer that also holds the terminator.
std::string ThrowawayCertificates::leafSha256() const {
    const std::string der = leafDer();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    check(EVP_Digest(der.data(), der.size(), digest, &length, EVP_sha256(), nullptr) == 1, "digest");
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace stocura::tools
