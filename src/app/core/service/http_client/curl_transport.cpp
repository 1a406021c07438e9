/*
 * Runs HTTP transfers with libcurl's multi interface on the Qt event loop. perform builds an easy
 * handle from a TransferOrder, registers it in transfers_, and suspends the caller. curl asks for
 * socket watches and a deadline through onSocket and onTimer; these become QSocketNotifiers and
 * timer_, whose signals call socketAction. drainMessages turns finished handles into outcomes.
 * finish, also reached from abort on a cancel or an idle timeout, removes the handle and resumes
 * the waiting coroutine on a later loop turn.
 */
#include "core/service/http_client/curl_transport.h"

#include <QLoggingCategory>

#include <curl/curl.h>

#include <algorithm>
#include <limits>

#include "core/service/http_client/transport_security.h"

Q_LOGGING_CATEGORY(lcTransport, "stocura.http")

namespace stocura {

namespace {
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
// curl_global_init must run before other curl calls; the function-local static runs it once per
// process, when the first transport is built.
void ensureCurlGlobal() { static CurlGlobal global; }

QByteArray withoutLineBreaks(QByteArray value) {
    // Strips CR and LF, so a header value cannot end its line early and begin another header.
    value.replace('\r', "").replace('\n', "");
    return value;
}

QByteArray formEncoded(const std::vector<std::pair<QString, QString>>& fields) {
    QByteArray out;
    for (const auto& [key, value] : fields) {
        if (!out.isEmpty()) out += '&';
        // Builds form-encoded text; the field "a b" with value "x&y" gives "a%20b=x%26y", and
        // fields are joined by '&'.
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}
}  // namespace

// Per-transfer state, owned by transfers_ through a shared_ptr. curl's callbacks reach it as a raw
// pointer through their user-data argument.
struct CurlTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    QByteArray postData;
    // curl writes its own error text here; failureFor prefers it over the generic text for the
    // code.
    char error[CURL_ERROR_SIZE] = {};
    TransferOutcome outcome;
    // Set in onPrereq; a timeout before this point is a connect timeout, and one after it is a
    // receive timeout.
    bool requestStarted = false;  // connected; the request is going out
    bool done = false;
    // The longest gap without progress once the request is out; touch restarts idle with it.
    std::chrono::milliseconds receiveTimeout{0};
    qint64 maxBody = 0;
    qint64 headerBytes = 0;
    bool tooLarge = false;  // the reply went past its bound: aborted by a short write
    QTimer idle;
    // The last byte counts seen by onProgress, so that only real movement restarts the idle timer.
    curl_off_t lastUp = 0;
    curl_off_t lastDown = 0;
    // The coroutine suspended in perform; finish takes it and resumes it.
    std::coroutine_handle<> waiter;
    std::shared_ptr<CancelToken> cancelToken;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headerList) curl_slist_free_all(headerList);
    }

    void touch() {
        // There is no idle timer before the request starts or after the transfer finishes; the
        // connect phase relies on curl's connect timeout instead.
        if (requestStarted && !done) idle.start(receiveTimeout);
    }

    // Returning fewer bytes than given makes curl abort the transfer and
    // close its connection.
    size_t refuseAsTooLarge() {
        tooLarge = true;
        outcome.body = QByteArray();  // give the memory back now, not when the transfer ends
        return 0;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const auto n = static_cast<qint64>(size * count);
        QByteArray& body = t->outcome.body;
        // The chunk is compared with the room left, not added to the size. Example: with a bound
        // of 1000 and 900 bytes held, a 200-byte chunk exceeds the 100 left and is refused.
        if (n > t->maxBody - body.size()) return t->refuseAsTooLarge();
        // Grow by doubling, but never past the bound: the buffer's capacity
        // is the memory a reply may take.
        if (body.size() + n > body.capacity())
            body.reserve(std::min(t->maxBody, std::max<qint64>(body.size() + n, qint64(body.capacity()) * 2)));
        // Example of the growth above: with size 300, capacity 400, a 200-byte chunk and a bound
        // of 1000, reserve gets max(500, 800) = 800, which stays under the cap of 1000.
        body.append(data, n);
        t->touch();
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        t->headerBytes += static_cast<qint64>(size * count);
        // Header bytes are counted across every response of the transfer, interim ones included,
        // against one bound.
        if (t->headerBytes > ReplyLimits::kHeaders) return t->refuseAsTooLarge();
        const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
        if (line.startsWith("HTTP/")) {
            t->outcome.headers.clear();  // a new response (after 100 Continue, for instance)
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            t->outcome.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        t->touch();
        return size * count;
    }

    static int onPrereq(void* user, char*, char*, int, int) {
        auto* t = static_cast<Transfer*>(user);
        // curl calls this once the connection is ready, just before sending the request; from here
        // on, the idle timeout applies.
        t->requestStarted = true;
        t->touch();
        return CURL_PREREQFUNC_OK;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
        auto* t = static_cast<Transfer*>(user);
        // curl reports progress often, even when nothing moves; only changed counts restart idle,
        // so a stalled transfer still times out. Returning 0 lets the transfer go on.
        if (down != t->lastDown || up != t->lastUp) {
            t->lastDown = down;
            t->lastUp = up;
            t->touch();
        }
        return 0;
    }
};

namespace {
// Holds a plain pointer: the coroutine frame keeps the transfer alive.
struct TransferAwaiter {
    CurlTransport::Transfer* transfer;
    // When finish has already run, the caller does not suspend at all.
    bool await_ready() const noexcept { return transfer->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { transfer->waiter = handle; }
    // Moves the outcome out; each transfer is awaited once.
    TransferOutcome await_resume() { return std::move(transfer->outcome); }
};

HttpFailure failureFor(CURLcode code, bool requestStarted, const char* errorBuffer, const QUrl& url) {
    if (code == CURLE_FILESIZE_EXCEEDED)
        return HttpFailure(HttpFailureKind::unknown, QString::fromLatin1(kReplyTooLarge), std::nullopt, {}, url);
    const QString detail = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        // Resolve and connect failures count as connection errors and carry a SocketFailure as
        // their exception.
        return HttpFailure(HttpFailureKind::connectionError, detail, std::nullopt,
                           std::make_exception_ptr(SocketFailure(detail.toStdString())), url);
    case CURLE_OPERATION_TIMEDOUT:
        // Example: a timeout while connecting gives connectionTimeout; after onPrereq has run, it
        // gives receiveTimeout.
        return HttpFailure(requestStarted ? HttpFailureKind::receiveTimeout : HttpFailureKind::connectionTimeout,
                           detail, std::nullopt, {}, url);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpFailure(HttpFailureKind::badCertificate, detail, std::nullopt, {}, url);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return HttpFailure(HttpFailureKind::unknown, detail, std::nullopt,
                           std::make_exception_ptr(SocketFailure(detail.toStdString())), url);
    default:
        return HttpFailure(HttpFailureKind::unknown, detail, std::nullopt, {}, url);
    }
}
}  // namespace

// Routes curl's socket and timer requests to this object, so all transfer I/O runs on its thread's
// event loop.
CurlTransport::CurlTransport(std::shared_ptr<const TransportSecurity> security) : security_(std::move(security)) {
    ensureCurlGlobal();
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlTransport::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlTransport::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timer_.setSingleShot(true);
    // curl's own deadline timer: I/O plumbing, so real time, not the application's scheduler.
    connect(&timer_, &QTimer::timeout, this, [this] { socketAction(CURL_SOCKET_TIMEOUT, 0); });
}

CurlTransport::~CurlTransport() {
    // Handles are removed from the multi handle before clearing transfers_ destroys the Transfers,
    // and with them their easy handles. Notifiers are deleted directly here.
    for (auto& [raw, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
    for (auto& [fd, watch] : sockets_) {
        delete watch.read.data();
        delete watch.write.data();
    }
    curl_multi_cleanup(multi_);
}

QCoro::Task<TransferOutcome> CurlTransport::perform(TransferOrder order) {
    auto transfer = std::make_shared<Transfer>();
    Transfer* t = transfer.get();
    // A token that is already cancelled gives a cancel failure without creating any curl handle.
    if (order.cancelToken && order.cancelToken->isCancelled()) {
        TransferOutcome cancelled;
        cancelled.failure = HttpFailure(HttpFailureKind::cancel, QStringLiteral("The request was cancelled."),
                                        std::nullopt, {}, order.url);
        co_return cancelled;
    }

    t->easy = curl_easy_init();
    CURL* e = t->easy;
    t->receiveTimeout = order.receiveTimeout;
    // A negative bound becomes 0, so any body byte is refused.
    t->maxBody = std::max<qint64>(0, order.maxReplyBytes);
    t->idle.setSingleShot(true);
    // The timer is a member of the Transfer, so destroying the Transfer also destroys the timer
    // and this connection; the raw t is never used after that.
    connect(&t->idle, &QTimer::timeout, this, [this, t] {
        abort(t, HttpFailureKind::receiveTimeout,
              QStringLiteral("No data received for %1 ms.").arg(t->receiveTimeout.count()));
    });

    // CURLOPT_PRIVATE lets drainMessages map a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_URL, order.encodedUrl.constData());
    // Only http and https URLs are fetched, redirects included.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");            // direct connections only
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode (gzip, deflate)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(order.connectTimeout.count()));
    // A declared Content-Length above the bound fails before any body byte.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::onPrereq);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    security_->configure(e, order.url);

    bool hasBody = true;
    bool multipart = false;
    if (const auto* object = std::get_if<json::Json>(&order.body)) {
        // The bytes are kept in the Transfer because CURLOPT_POSTFIELDS keeps only the pointer,
        // not a copy.
        t->postData = QByteArray::fromStdString(object->dump());
    } else if (const auto* form = std::get_if<FormBody>(&order.body)) {
        t->postData = formEncoded(form->fields);
    } else if (const auto* parts = std::get_if<MultipartBody>(&order.body)) {
        multipart = true;
        // curl_mime_name and curl_mime_data copy their arguments, so the temporary UTF-8 arrays
        // may go right away.
        t->mime = curl_mime_init(e);
        for (const auto& [name, value] : parts->fields) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            const QByteArray bytes = value.toUtf8();
            curl_mime_name(part, name.toUtf8().constData());
            curl_mime_data(part, bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        for (const auto& [name, file] : parts->files) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, name.toUtf8().constData());
            curl_mime_data(part, file.bytes.constData(), static_cast<size_t>(file.bytes.size()));
            curl_mime_filename(part, file.fileName.toUtf8().constData());
            curl_mime_type(part, file.contentType.constData());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    } else {
        hasBody = false;
    }
    if (hasBody && !multipart) {
        // An explicit size, so curl sends exactly postData's bytes, zero bytes included, and not
        // up to the first zero.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.constData());
    }
    const QByteArray method = order.method.toUpper();
    // A GET with a body falls to the last branch and is sent as a custom "GET" that carries the
    // fields.
    if (method == "GET" && !hasBody) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (method == "POST") {
        // A POST without a body still sends empty fields, so curl issues a POST with a zero
        // length.
        if (!hasBody) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
        }
    } else {
        // For other methods, such as PUT or DELETE, only the method word changes; any body set
        // above is still sent.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    for (const auto& [name, value] : order.headers) {
        if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0) continue;  // curl adds the boundary
        // "Name;" is curl's way to send a header with an empty value ("Name:" would drop it).
        const QByteArray clean = withoutLineBreaks(value);
        const QByteArray line = withoutLineBreaks(name) + (clean.isEmpty() ? QByteArray(";") : ": " + clean);
        t->headerList = curl_slist_append(t->headerList, line.constData());
    }
    // An empty "Expect:" removes curl's Expect: 100-continue header, so bodies are sent at once
    // without waiting for the server.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    if (order.cancelToken) {
        t->cancelToken = order.cancelToken;
        // The listener holds only weak references, so after the transfer ends or the transport is
        // gone, a cancel does nothing; finish also clears it.
        std::weak_ptr<Transfer> weak = transfer;
        QPointer<CurlTransport> self(this);
        order.cancelToken->onCancel([weak, self] {
            auto live = weak.lock();
            if (live && self)
                self->abort(live.get(), HttpFailureKind::cancel, QStringLiteral("The request was cancelled."));
        });
    }

    // Registered before the handle is added, so finish and abort can find the transfer as soon as
    // curl starts calling back. The status stays 0 unless the transfer completes.
    transfers_[t] = transfer;
    t->outcome.statusCode = 0;
    const QUrl url = order.url;
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        // On failure, the shared_ptr held by this frame destroys the Transfer when the coroutine
        // returns.
        transfers_.erase(t);
        TransferOutcome failed;
        failed.failure = HttpFailure(HttpFailureKind::unknown, QStringLiteral("could not start the transfer"),
                                     std::nullopt, {}, url);
        co_return failed;
    }
    // A named awaiter: GCC 12 mishandles temporaries inside co_await expressions.
    TransferAwaiter awaiter{t};
    // The frame's shared_ptr keeps *t alive while suspended, even after finish has erased it from
    // transfers_.
    TransferOutcome outcome = co_await awaiter;
    co_return outcome;
}

int CurlTransport::onSocket(void*, int fd, int what, void* user, void*) {
    auto* self = static_cast<CurlTransport*>(user);
    // REMOVE drops both notifiers; any other value decides which of the two stay enabled.
    if (what == CURL_POLL_REMOVE)
        self->unwatchSocket(fd);
    else
        self->watchSocket(fd, what);
    return 0;
}

int CurlTransport::onTimer(CURLM*, long timeoutMs, void* user) {
    auto* self = static_cast<CurlTransport*>(user);
    // -1 means curl wants no timeout, and 0 means act at once, which the single-shot timer does on
    // the next loop turn. Longer waits are clamped to int's range.
    if (timeoutMs < 0)
        self->timer_.stop();
    else
        self->timer_.start(static_cast<int>(std::min<long>(timeoutMs, std::numeric_limits<int>::max())));
    return 0;
}

void CurlTransport::watchSocket(int fd, int what) {
    // The entry is created on first sight. Notifiers are made lazily and then toggled: IN followed
    // by OUT leaves read disabled and write enabled.
    SocketWatch& watch = sockets_[fd];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !watch.read) {
        watch.read = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(watch.read, &QSocketNotifier::activated, this, [this, fd] { socketAction(fd, CURL_CSELECT_IN); });
    }
    if (wantWrite && !watch.write) {
        watch.write = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        connect(watch.write, &QSocketNotifier::activated, this, [this, fd] { socketAction(fd, CURL_CSELECT_OUT); });
    }
    if (watch.read) watch.read->setEnabled(wantRead);
    if (watch.write) watch.write->setEnabled(wantWrite);
}

void CurlTransport::unwatchSocket(int fd) {
    auto it = sockets_.find(fd);
    if (it == sockets_.end()) return;
    // The notifier may be the one whose signal is running now.
    for (QSocketNotifier* n : {it->second.read.data(), it->second.write.data()}) {
        if (!n) continue;
        n->setEnabled(false);
        // deleteLater rather than delete, for the notifier that may still be emitting.
        n->deleteLater();
    }
    sockets_.erase(it);
}

void CurlTransport::socketAction(int fd, int eventMask) {
    int running = 0;
    curl_multi_socket_action(multi_, fd, eventMask, &running);
    // Completed transfers are collected after every action, because curl reports them only through
    // its message queue.
    drainMessages();
}

void CurlTransport::drainMessages() {
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &pending)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Transfers already finished by abort are no longer in transfers_, so their late
        // completion is skipped.
        if (!t || !transfers_.count(t)) continue;
        const CURLcode code = message->data.result;
        std::optional<HttpFailure> failure;
        if (code != CURLE_OK) {
            char* url = nullptr;
            curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
            // A refusal from onBody or onHeader reaches curl as a write error; tooLarge relabels
            // it as the too-large failure.
            failure = failureFor(t->tooLarge ? CURLE_FILESIZE_EXCEEDED : code, t->requestStarted, t->error,
                                 QUrl(QString::fromUtf8(url ? url : "")));
            // A failed transfer hands back no body.
            t->outcome.body = QByteArray();
        } else {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            // The status is read only on success; on failure it stays 0.
            t->outcome.statusCode = static_cast<int>(status);
        }
        finish(t, std::move(failure));
    }
}

void CurlTransport::abort(Transfer* transfer, HttpFailureKind kind, const QString& message) {
    // A second abort, or an abort after completion, is ignored.
    if (!transfers_.count(transfer) || transfer->done) return;
    char* url = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &url);
    qCDebug(lcTransport).noquote() << "abort" << toString(kind) << message;
    finish(transfer, HttpFailure(kind, message, std::nullopt, {}, QUrl(QString::fromUtf8(url ? url : ""))));
}

void CurlTransport::finish(Transfer* transfer, std::optional<HttpFailure> failure) {
    auto it = transfers_.find(transfer);
    if (it == transfers_.end()) return;
    // keep holds the Transfer alive until the queued resume has run, after it leaves transfers_.
    std::shared_ptr<Transfer> keep = it->second;
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, transfer->easy);
    transfer->idle.stop();
    if (transfer->cancelToken) transfer->cancelToken->clearListener();
    transfer->outcome.failure = std::move(failure);
    // done is set before any resume, so an await reached later finds the result at once through
    // await_ready.
    transfer->done = true;
    // The waiter is empty when perform has not suspended yet; that caller then reads done
    // directly.
    if (auto waiter = std::exchange(transfer->waiter, nullptr)) {
        // Resume on a fresh turn of the loop, outside curl's call stack.
        QMetaObject::invokeMethod(
            this, [waiter, keep] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

}  // namespace stocura
