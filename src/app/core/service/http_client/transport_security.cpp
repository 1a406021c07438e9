/*
 * Pins the service host's TLS certificate through libcurl's SSL-context hook and OpenSSL.
 * configure decides for each transfer. For https to the service host it installs a context
 * callback that adds any extra CAs, attaches this TransportSecurity to the SSL_CTX and sets a
 * verify callback. Other https hosts only get the extra CAs. During the handshake the verify
 * callback hashes the leaf certificate and asks acceptCertificate whether that digest is pinned.
 */
#include "core/service/http_client/transport_security.h"

#include <QCryptographicHash>

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "core/service/http_client/curl_transport.h"

namespace stocura {

namespace {

// Allocates one ex-data slot index for the whole process on first use, so that setup and
// verification read the same slot.
int securityIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Runs for every certificate of the chain; the leaf is depth 0.
int verifyPinned(int preverifyOk, X509_STORE_CTX* storeCtx) {
    if (!preverifyOk) return 0;  // the standard validation failed: keep its verdict
    // Intermediate and root certificates pass once the standard validation has accepted them; only
    // the leaf is pinned.
    if (X509_STORE_CTX_get_error_depth(storeCtx) != 0) return 1;
    // Goes from the store context to its SSL connection, then to the SSL_CTX, where
    // sslContextSetup stored the TransportSecurity.
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(storeCtx, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* security =
        ssl ? static_cast<const TransportSecurity*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), securityIndex()))
            : nullptr;
    X509* leaf = X509_STORE_CTX_get_current_cert(storeCtx);
    // A missing pointer or leaf fails the handshake rather than skipping the pin.
    if (!security || !leaf) return 0;
    unsigned char* der = nullptr;
    // i2d_X509 allocates the DER buffer; it is copied into a QByteArray and freed right after.
    const int length = i2d_X509(leaf, &der);
    if (length <= 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    // Installed only on connections to the service host.
    if (security->acceptCertificate(&bytes, security->settings().serviceHost)) return 1;
    // Records the failure as the application's own verification error.
    X509_STORE_CTX_set_error(storeCtx, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
}

void addExtraCas(SSL_CTX* ctx, const QByteArray& pem) {
    if (pem.isEmpty()) return;
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    if (!bio) return;
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    // Reads certificates one after another until the PEM text yields no more. The store takes its
    // own reference, so each local copy is freed.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
    }
    BIO_free(bio);
}

CURLcode sslContextSetup(CURL*, void* sslCtx, void* user) {
    auto* ctx = static_cast<SSL_CTX*>(sslCtx);
    const auto* security = static_cast<const TransportSecurity*>(user);
    addExtraCas(ctx, security->settings().extraCaPem);
    // The const_cast only fits OpenSSL's void* slot; verifyPinned reads the pointer back as const.
    SSL_CTX_set_ex_data(ctx, securityIndex(), const_cast<TransportSecurity*>(security));
    // With SSL_VERIFY_PEER, a 0 from verifyPinned aborts the handshake.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, verifyPinned);
    return CURLE_OK;
}

CURLcode sslContextExtraCas(CURL*, void* sslCtx, void* user) {
    addExtraCas(static_cast<SSL_CTX*>(sslCtx), static_cast<const TransportSecurity*>(user)->settings().extraCaPem);
    return CURLE_OK;
}

}  // namespace

TransportSecurity::TransportSecurity(Settings settings) : settings_(std::move(settings)) {
    // Lowercasing here matches isServiceHost, which lowercases the other side, and sha256Hex,
    // whose toHex output is lower case.
    settings_.serviceHost = settings_.serviceHost.toLower();
    for (auto& digest : settings_.pinnedDigests) digest = digest.toLower();
}

bool TransportSecurity::isServiceHost(const QString& host) const { return host.toLower() == settings_.serviceHost; }

bool TransportSecurity::acceptCertificate(const QByteArray* leafDer, const QString& host) const {
    if (!leafDer) return false;
    // Other hosts rely on the chain validation already done.
    if (!isServiceHost(host)) return true;
    return settings_.pinnedDigests.contains(sha256Hex(*leafDer));
}

bool TransportSecurity::rejectsBeforeSending(const QUrl& url) const {
    // A service-host URL with scheme "HTTP" lowers to "http" and is refused; any other host
    // passes.
    return isServiceHost(url.host()) && url.scheme().toLower() != QLatin1String("https");
}

void TransportSecurity::configure(CURL* easy, const QUrl& url) const {
    // Plain http returns before any TLS option is set.
    if (url.scheme().toLower() != QLatin1String("https")) return;
    if (isServiceHost(url.host())) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, sslContextSetup);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        // A resumed session skips certificate verification: always do the full handshake.
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    } else if (!settings_.extraCaPem.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, sslContextExtraCas);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
    }
    // Set on every https transfer: the peer chain is validated and the host name must match the
    // certificate.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

QString TransportSecurity::sha256Hex(const QByteArray& der) {
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
}

std::shared_ptr<CurlTransport> TransportSecurity::createPinnedAdapter(Settings settings) {
    return std::make_shared<CurlTransport>(std::make_shared<const TransportSecurity>(std::move(settings)));
}

}  // namespace stocura
