#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <chrono>
#include <coroutine>
#include <map>
#include <memory>
#include <optional>

#include "core/service/http_client/http_failure.h"
#include "core/service/http_client/http_request.h"
#include "core/service/http_client/reply_limits.h"

typedef void CURLM;

namespace stocura {

class TransportSecurity;

// What one transfer needs: the final address, headers and body.
struct TransferOrder {
    QByteArray method;
    QUrl url;
    QByteArray encodedUrl;  // the address as sent, query percent-encoded
    HeaderList headers;
    RequestBody body;
    std::chrono::milliseconds connectTimeout{300'000};
    std::chrono::milliseconds receiveTimeout{300'000};  // longest silence once the request is under way
    // Past this many body bytes (or a declared Content-Length above it) the
    // transfer is aborted and fails with kReplyTooLarge.
    qint64 maxReplyBytes = ReplyLimits::kJson;
    std::shared_ptr<CancelToken> cancelToken;
};

// A transfer's end: a reply (any status) or a transport failure.
struct TransferOutcome {
    std::optional<HttpFailure> failure;
    int statusCode = 0;
    HeaderList headers;
    QByteArray body;
};

// libcurl's multi interface driven by Qt's event loop: socket notifiers and
// one timer feed curl, and every transfer completes on the thread that runs
// the loop. No threads of its own.
class CurlTransport : public QObject {
    Q_OBJECT
public:
    explicit CurlTransport(std::shared_ptr<const TransportSecurity> security);
    ~CurlTransport() override;

    QCoro::Task<TransferOutcome> perform(TransferOrder order);

    const TransportSecurity& security() const { return *security_; }
    int activeTransfers() const { return static_cast<int>(transfers_.size()); }

    struct Transfer;

private:
    struct SocketWatch {
        QPointer<QSocketNotifier> read;
        QPointer<QSocketNotifier> write;
    };

    static int onSocket(void* easy, int fd, int what, void* user, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* user);
    void socketAction(int fd, int eventMask);
    void drainMessages();
    void finish(Transfer* transfer, std::optional<HttpFailure> failure);
    void abort(Transfer* transfer, HttpFailureKind kind, const QString& message);
    void watchSocket(int fd, int what);
    void unwatchSocket(int fd);

    std::shared_ptr<const TransportSecurity> security_;
    CURLM* multi_ = nullptr;
    QTimer timer_;
    std::map<int, SocketWatch> sockets_;
    std::map<Transfer*, std::shared_ptr<Transfer>> transfers_;
};

}  // namespace stocura
