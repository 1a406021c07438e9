/*
 * Runs an HTTPS server on a loopback port in its own thread, using the leaf certificate, and
 * records every request it receives. Each request is answered by the first of these that applies:
 * the next queued reply for its method and path, the fixed reply for them, the test's handler, or
 * a 404. A reply may carry a gate that holds its server thread until the gate is released, and
 * stop releases every gate it can find before stopping the server. The request list, reply tables,
 * handler and gate list are shared between server threads and the test thread under one mutex.
 */
#include "support/test_service/test_service.h"

#include <QTest>
#include <QUrl>

#include <httplib.h>

#include "core/service/http_client/http_client_provider.h"
#include "state/provider.h"

namespace stocura::testing {

// The flag is set under the lock and waiters are woken afterwards. Because wait's predicate
// rechecks the flag, a release that comes before any wait still lets that wait return at once.
void ReplyGate::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

bool ReplyGate::released() const {
    std::lock_guard lock(mutex_);
    return released_;
}

void ReplyGate::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return released_; });
}

namespace {
// Plus signs become spaces before percent-decoding, so an encoded plus survives: "a+b%2B" gives "a
// b+".
QString formDecode(QByteArray text) {
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

std::vector<std::pair<QString, QString>> decodePairs(const QByteArray& encoded) {
    std::vector<std::pair<QString, QString>> out;
    // Splitting an empty array would yield one empty pair, hence the early return.
    if (encoded.isEmpty()) return out;
    for (const QByteArray& pair : encoded.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // A piece without '=' gives a key with an empty value, so "a=1&b" gives (a, 1) and (b,
        // ""). Order and duplicates are kept.
        if (eq < 0)
            out.emplace_back(formDecode(pair), QString());
        else
            out.emplace_back(formDecode(pair.left(eq)), formDecode(pair.mid(eq + 1)));
    }
    return out;
}

QByteArray headerParameter(const QByteArray& header, const QByteArray& name) {
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        // Each piece must start with the name followed by '=', so a lookup of "name" does not
        // match a "filename=" piece.
        if (piece.startsWith(name + "=")) {
            QByteArray value = piece.mid(name.size() + 1);
            // Surrounding quotes are dropped: boundary="xyz" gives xyz.
            if (value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}
}  // namespace

std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const {
    // Header names compare case-insensitively, and the first match wins.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

json::Json RecordedRequest::jsonBody() const { return json::parse(body); }

std::vector<std::pair<QString, QString>> RecordedRequest::formFields() const { return decodePairs(body); }

std::vector<MultipartPart> RecordedRequest::parts() const {
    // Parts the server collected while streaming the body take precedence. Otherwise the raw body
    // is parsed, using the boundary from Content-Type.
    if (!multipart.empty()) return multipart;
    std::vector<MultipartPart> out;
    const QByteArray boundary = headerParameter(header("Content-Type").value_or(QByteArray()), "boundary");
    if (boundary.isEmpty()) return out;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the closing delimiter.
        if (body.mid(pos, 2) == "--") break;
        pos += 2;  // CRLF
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        // A part's data ends at the CRLF just before the next delimiter, which is why that CRLF is
        // searched for together with the delimiter.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd);
        if (headersEnd < 0 || next < 0) break;
        MultipartPart part;
        // Lines are split on LF and then trimmed, which drops the CR of each CRLF.
        for (const QByteArray& line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                if (value.contains("filename=")) part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headersEnd + 4, next - headersEnd - 4);
        out.push_back(std::move(part));
        // Skipping the CRLF leaves pos on the next delimiter, where the loop resumes.
        pos = next + 2;
    }
    return out;
}

TestService::TestService(std::shared_ptr<TestCertificates> certificates) : certificates_(std::move(certificates)) {
    server_ = std::make_unique<httplib::SSLServer>(certificates_->leafCertificate(), certificates_->leafKey());
    if (!server_->is_valid()) throw std::runtime_error("test service: TLS setup failed");
    // Idle kept-alive connections are closed after one second.
    server_->set_keep_alive_timeout(1);
    // The client drives its transfers from the test's event loop, which a
    // sanitized build on a loaded machine can hold for seconds: the service
    // waits for a handshake or a request that long rather than dropping the
    // connection (the library's default is five seconds).
    server_->set_read_timeout(60);
    server_->set_write_timeout(60);
    // A streamed multipart body fills recorded.multipart part by part, and any other streamed body
    // fills body. GET requests have no reader, so they take req.body instead.
    auto handle = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
        RecordedRequest recorded;
        recorded.method = QByteArray::fromStdString(req.method);
        recorded.path = QString::fromStdString(req.path);
        const std::string& target = req.target;
        if (const auto q = target.find('?'); q != std::string::npos) {
            recorded.rawQuery = QByteArray::fromStdString(target.substr(q + 1));
            recorded.query = decodePairs(recorded.rawQuery);
        }
        for (const auto& [key, value] : req.headers)
            recorded.headers.append({QByteArray::fromStdString(key), QByteArray::fromStdString(value)});
        if (reader && req.is_multipart_form_data()) {
            (*reader)(
                [&](const httplib::MultipartFormData& header) {
                    MultipartPart part;
                    part.name = QString::fromStdString(header.name);
                    if (!header.filename.empty()) part.fileName = QString::fromStdString(header.filename);
                    part.contentType = QByteArray::fromStdString(header.content_type);
                    recorded.multipart.push_back(std::move(part));
                    return true;
                },
                [&](const char* data, size_t length) {
                    // Content that arrives before any part header has no part to go to and is
                    // dropped.
                    if (!recorded.multipart.empty())
                        recorded.multipart.back().data.append(data, static_cast<qsizetype>(length));
                    return true;
                });
        } else if (reader) {
            (*reader)([&](const char* data, size_t length) {
                recorded.body.append(data, static_cast<qsizetype>(length));
                return true;
            });
        } else {
            recorded.body = QByteArray::fromStdString(req.body);
        }
        ScriptedReply reply;
        {
            std::lock_guard lock(mutex_);
            // The request is recorded before its reply is chosen and before any gate wait, so a
            // test can see a request whose reply is still being held.
            requests_.push_back(recorded);
        }
        reply = replyFor(recorded);
        // The wait happens without the mutex held, so other requests and the test thread carry on
        // meanwhile.
        if (reply.gate) reply.gate->wait();
        res.status = reply.status;
        for (const auto& [key, value] : reply.headers) res.set_header(key.toStdString(), value.toStdString());
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    };
    // This pattern matches every path, so all requests reach the one handler.
    const char* anything = R"(/.*)";
    server_->Get(anything,
                 [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, nullptr); });
    auto withBody = [handle](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) { handle(req, res, &reader); };
    server_->Post(anything, withBody);
    server_->Put(anything, withBody);
    server_->Patch(anything, withBody);
    server_->Delete(anything, withBody);
    // A port of 0 or below means binding failed.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test service: cannot bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is a no-op until the loop runs: wait for it, or an early stop would leave it running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

// Destruction stops the server if the test has not already done so.
TestService::~TestService() { stop(); }

void TestService::stop() {
    std::vector<std::shared_ptr<ReplyGate>> gates;
    {
        std::lock_guard lock(mutex_);
        // Only the first call proceeds; later calls return at once.
        if (stopped_) return;
        stopped_ = true;
        gates = gates_;
        for (auto& [key, reply] : replies_)
            if (reply.gate) gates.push_back(reply.gate);
        for (auto& [key, list] : queued_)
            for (auto& reply : list)
                if (reply.gate) gates.push_back(reply.gate);
    }
    // Gates are released outside the lock and before the server stops. This lets request threads
    // waiting at a gate finish, so the server thread can then be joined.
    for (auto& gate : gates) gate->release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

ScriptedReply TestService::json(int status, const std::string& jsonText) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = QByteArray::fromStdString(jsonText);
    return reply;
}

ScriptedReply TestService::text(int status, const QByteArray& text, const QByteArray& contentType) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = text;
    reply.contentType = contentType;
    return reply;
}

ScriptedReply TestService::bytes(int status, const QByteArray& data, const QByteArray& contentType) {
    return text(status, data, contentType);
}

ScriptedReply TestService::envelope(const std::string& dataJson, const std::string& status) {
    // dataJson is inserted verbatim, so envelope("[1]", "ok") gives {"response": {"status": "ok",
    // "message": "OK"}, "data": [1]}.
    return json(200, R"({"response": {"status": ")" + status + R"(", "message": "OK"}, "data": )" + dataJson + "}");
}

void TestService::on(const QByteArray& method, const QString& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    // The key is the method, a space and the path, with no query string. A later call for the same
    // key replaces the reply, which then answers every matching request.
    replies_[QString::fromLatin1(method) + ' ' + path] = std::move(reply);
}

void TestService::enqueue(const QByteArray& method, const QString& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    // Queued replies are used once each, oldest first, and take precedence over any fixed reply
    // for the same key.
    queued_[QString::fromLatin1(method) + ' ' + path].push_back(std::move(reply));
}

void TestService::setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler) {
    std::unique_lock lock(mutex_);
    // The previous handler may be answering on a server thread: it finishes
    // first, so whatever it reads stays alive until it has.
    handlerIdle_.wait(lock, [this] { return handlerCalls_ == 0; });
    handler_ = std::move(handler);
}

ScriptedReply TestService::replyFor(const RecordedRequest& request) {
    std::function<ScriptedReply(const RecordedRequest&)> handler;
    {
        std::lock_guard lock(mutex_);
        const QString key = QString::fromLatin1(request.method) + ' ' + request.path;
        // A used queued reply leaves the queue, so its gate is moved to gates_ where stop() can
        // find it. After stop the gate is released at once, so the request is not held.
        if (auto it = queued_.find(key); it != queued_.end() && !it->second.empty()) {
            ScriptedReply reply = it->second.front();
            it->second.erase(it->second.begin());
            if (reply.gate) gates_.push_back(reply.gate);
            if (stopped_ && reply.gate) reply.gate->release();
            return reply;
        }
        if (auto it = replies_.find(key); it != replies_.end()) {
            if (stopped_ && it->second.gate) it->second.gate->release();
            return it->second;
        }
        // The handler is copied and counted under the lock but called after the lock is released,
        // so it can itself call methods that take the mutex, such as requests().
        handler = handler_;
        if (handler) ++handlerCalls_;
    }
    if (handler) {
        // The call is counted until it ends, however it ends.
        struct CallEnd {
            TestService* service;
            ~CallEnd() {
                std::lock_guard lock(service->mutex_);
                --service->handlerCalls_;
                service->handlerIdle_.notify_all();
            }
        };
        ScriptedReply reply;
        {
            CallEnd end{this};
            reply = handler(request);
        }
        std::lock_guard lock(mutex_);
        if (reply.gate) {
            // A gate made by the handler becomes known only here, so it too is recorded for
            // stop().
            gates_.push_back(reply.gate);
            if (stopped_) reply.gate->release();
        }
        return reply;
    }
    // Nothing matched and no handler is set.
    return json(404, R"({"message": "no scripted reply"})");
}

QString TestService::baseUrl() const { return QStringLiteral("https://localhost:%1").arg(port_); }

HttpClientSettings TestService::clientSettings() const {
    HttpClientSettings settings;
    settings.baseUrl = baseUrl();
    settings.security.serviceHost = host();
    // The client pins the leaf's SHA-256 digest and also trusts the CA's PEM.
    settings.security.pinnedDigests = {QString::fromStdString(certificates_->leafSha256())};
    settings.security.extraCaPem = QByteArray::fromStdString(certificates_->caPem());
    settings.connectTimeout = std::chrono::seconds(10);
    settings.receiveTimeout = std::chrono::seconds(10);
    return settings;
}

void TestService::installInto(ProviderContainer& container) const {
    container.overrideWithValue(httpClientSettingsProvider, std::make_shared<HttpClientSettings>(clientSettings()));
}

std::vector<RecordedRequest> TestService::requests() const {
    std::lock_guard lock(mutex_);
    // Returned by copy, since server threads may append while the caller reads.
    return requests_;
}

int TestService::requestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

bool TestService::waitForRequests(int count) const {
    // Runs the event loop while waiting, for up to ten seconds; false means fewer requests arrived
    // in that time.
    return QTest::qWaitFor([&] { return requestCount() >= count; }, 10000);
}

void TestService::clearRequests() {
    std::lock_guard lock(mutex_);
    // Only the record is cleared; scripted replies and the handler stay in place.
    requests_.clear();
}

}  // namespace stocura::testing
