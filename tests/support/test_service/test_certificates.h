#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace stocura::testing {

// A throw-away certificate authority and one leaf certificate signed by it,
// made in memory for one test run (EC P-256 keys, valid from yesterday for
// a week). Nothing is written to disk.
class TestCertificates {
public:
    // Leaf names: DNS names and IP addresses for the subjectAltName.
    static std::shared_ptr<TestCertificates> generate(const QStringList& dnsNames = {QStringLiteral("localhost")},
                                                      const QStringList& ipAddresses = {QStringLiteral("127.0.0.1")});
    ~TestCertificates();

    X509* leafCertificate() const { return leaf_; }
    EVP_PKEY* leafKey() const { return leafKey_; }
    // The CA certificate as PEM, to trust it.
    QByteArray caPem() const;
    QByteArray leafDer() const;
    // SHA-256 of the leaf's DER, 64 lower-case hex digits: the pin.
    QString leafSha256() const;

private:
    TestCertificates() = default;
    EVP_PKEY* caKey_ = nullptr;
    X509* ca_ = nullptr;
    EVP_PKEY* leafKey_ = nullptr;
    X509* leaf_ = nullptr;
};

}  // namespace stocura::testing
