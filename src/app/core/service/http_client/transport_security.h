#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

typedef void CURL;

namespace stocura {

class CurlTransport;

// Certificate pinning for the service host. The check runs inside the TLS
// handshake, after the standard chain validation and before any byte of the
// request (and so the bearer token) is sent.
class TransportSecurity {
public:
    struct Settings {
        QString serviceHost;        // lower case
        QStringList pinnedDigests;  // SHA-256 of the leaf certificate's DER, 64 lower-case hex digits
        QByteArray extraCaPem;      // trusted in addition to the system's roots (may be empty)
    };

    explicit TransportSecurity(Settings settings);

    const Settings& settings() const { return settings_; }
    bool isServiceHost(const QString& host) const;

    // The adapter's certificate check: no certificate rejects; another host
    // is accepted (its chain was validated); the service host needs a pinned digest.
    bool acceptCertificate(const QByteArray* leafDer, const QString& host) const;

    // Plain http to the service host carries no certificate: rejected before sending.
    bool rejectsBeforeSending(const QUrl& url) const;

    // Installs the handshake check on a transfer to url.
    void configure(CURL* easy, const QUrl& url) const;

    static QString sha256Hex(const QByteArray& der);

    // The connection adapter: a transport whose connections to the service
    // host are pinned.
    static std::shared_ptr<CurlTransport> createPinnedAdapter(Settings settings);

private:
    Settings settings_;
};

}  // namespace stocura
