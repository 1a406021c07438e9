#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace stocura::tools {

// A throw-away certificate authority and one leaf certificate signed by it
// (EC P-256 keys), for servers on loopback: the HTTPS test service and the
// stand-in service. The CA's key is dropped once the leaf is signed, so
// nothing else can ever be signed by that CA.
class ThrowawayCertificates {
public:
    // In memory only; valid from yesterday for validDays. Leaf names: DNS
    // names and IP addresses for the subjectAltName.
    static std::shared_ptr<ThrowawayCertificates> generate(const std::vector<std::string>& dnsNames = {"localhost"},
                                                           const std::vector<std::string>& ipAddresses = {"127.0.0.1"},
                                                           int validDays = 7);

    // The certificates kept in dir (ca.pem, leaf.pem, leaf.key): read when
    // all three are there, else made for "localhost" and 127.0.0.1, valid
    // for ten years, and written (the key readable by its owner only).
    // Reusing them keeps a pin compiled into a program valid.
    static std::shared_ptr<ThrowawayCertificates> loadOrCreate(const std::filesystem::path& dir);

    ~ThrowawayCertificates();
    ThrowawayCertificates(const ThrowawayCertificates&) = delete;
    ThrowawayCertificates& operator=(const ThrowawayCertificates&) = delete;

    X509* leafCertificate() const { return leaf_; }
    EVP_PKEY* leafKey() const { return leafKey_; }
    // The CA certificate as PEM, to trust it.
    std::string caPem() const;
    std::string leafDer() const;
    // SHA-256 of the leaf's DER, 64 lower-case hex digits: the pin.
    std::string leafSha256() const;

private:
    ThrowawayCertificates() = default;
    X509* ca_ = nullptr;
    EVP_PKEY* leafKey_ = nullptr;
    X509* leaf_ = nullptr;
};

}  // namespace stocura::tools
