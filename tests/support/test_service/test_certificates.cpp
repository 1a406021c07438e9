/*
 * Builds a self-signed CA and a leaf signed with the CA's key using OpenSSL, and owns the four raw
 * objects until the destructor frees them. generate fills the members as each object is made, so
 * if a check throws partway, the shared pointer's destructor frees whatever exists (the free calls
 * accept null). caPem, leafDer and leafSha256 serialise the certificates on demand.
 */
#include "support/test_service/test_certificates.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace stocura::testing {

namespace {
// Each OpenSSL failure checked in this file becomes a runtime_error that names the step.
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

EVP_PKEY* newKey() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    check(key != nullptr, "key generation");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Putting the issuer and subject in the context lets "hash" and "keyid:always" values be
    // computed from the certificates' keys.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // A position of -1 appends. The certificate keeps its own copy, so the extension made here is
    // freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    X509* cert = X509_new();
    check(cert != nullptr, "certificate");
    // Version value 2 is X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from one day before now until seven days after.
    X509_gmtime_adj(X509_getm_notBefore(cert), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Stocura tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    // Without an issuer the certificate names itself as issuer, which is what makes the CA
    // self-issued.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    (void)issuerKey;
    return cert;
}
}  // namespace

std::shared_ptr<TestCertificates> TestCertificates::generate(const QStringList& dnsNames,
                                                             const QStringList& ipAddresses) {
    std::shared_ptr<TestCertificates> out(new TestCertificates());
    out->caKey_ = newKey();
    out->ca_ = newCertificate(out->caKey_, "Stocura test CA", 1, nullptr, nullptr);
    addExtension(out->ca_, out->ca_, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(out->ca_, out->ca_, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(out->ca_, out->ca_, NID_subject_key_identifier, "hash");
    check(X509_sign(out->ca_, out->caKey_, EVP_sha256()) > 0, "CA signature");

    out->leafKey_ = newKey();
    const QString commonName = dnsNames.isEmpty() ? QStringLiteral("localhost") : dnsNames.first();
    out->leaf_ = newCertificate(out->leafKey_, commonName.toUtf8().constData(), 2, out->ca_, out->caKey_);
    QStringList alt;
    for (const auto& dns : dnsNames) alt << QStringLiteral("DNS:") + dns;
    for (const auto& ip : ipAddresses) alt << QStringLiteral("IP:") + ip;
    addExtension(out->leaf_, out->ca_, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(out->leaf_, out->ca_, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(out->leaf_, out->ca_, NID_ext_key_usage, "serverAuth");
    // The authority key identifier is copied from the CA's subject key identifier, so the CA's
    // extensions must be added before this.
    addExtension(out->leaf_, out->ca_, NID_authority_key_identifier, "keyid:always");
    // A leaf with no names at all gets no subjectAltName extension.
    if (!alt.isEmpty()) addExtension(out->leaf_, out->ca_, NID_subject_alt_name, alt.join(',').toUtf8().constData());
    check(X509_sign(out->leaf_, out->caKey_, EVP_sha256()) > 0, "leaf signature");
    return out;
}

TestCertificates::~TestCertificates() {
    X509_free(leaf_);
    EVP_PKEY_free(leafKey_);
    X509_free(ca_);
    EVP_PKEY_free(caKey_);
}

QByteArray TestCertificates::caPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, ca_);
    char* data = nullptr;
    // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied into the
    // QByteArray before the BIO is freed.
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, static_cast<qsizetype>(length));
    BIO_free(bio);
    return pem;
}

QByteArray TestCertificates::leafDer() const {
    unsigned char* der = nullptr;
    // Given a null output pointer, i2d_X509 allocates the buffer itself; OPENSSL_free releases it
    // after the copy.
    const int length = i2d_X509(leaf_, &der);
    QByteArray out(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return out;
}

QString TestCertificates::leafSha256() const {
    return QString::fromLatin1(QCryptographicHash::hash(leafDer(), QCryptographicHash::Sha256).toHex());
}

}  // namespace stocura::testing
