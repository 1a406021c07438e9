#pragma once

// A real HTTPS server on loopback for tests of everything that talks to the
// stock-audit service.
//
//   TestService service;                         // listens on 127.0.0.1, random port
//   AppTestEnvironment env;                      // declare after the service
//   service.installInto(env.container());        // the shared client now talks to it
//   service.on("GET", "/api/home", TestService::json(200, R"({"response": ...})"));
//   auto reply = runTask(read(apiServiceProvider)->getHomeData<HomeData>());  // support/run_task.h
//   EXPECT_EQ(service.requests().at(0).query, ...);
//
// - Certificates: a throw-away CA and a leaf for "localhost" and 127.0.0.1 are
//   made in memory per service. installInto() trusts the CA and pins the leaf
//   for the service host "localhost".
// - Replies: on(method, path, reply) answers every such request; enqueue()
//   adds one-shot replies used first, in order; setHandler() answers the
//   rest (and waits for a running call of the handler it replaces).
//   Without any, the reply is 404 {"message": "no scripted reply"}.
// - Held replies: auto gate = std::make_shared<ReplyGate>(); a reply built
//   with .heldBy(gate) waits in the server until gate->release(). A gate that
//   is never released stalls the request (for time-out tests); stopping the
//   service releases every gate.
// - Recording: requests() gives every request (method, path, decoded query
//   in order, headers, raw body, multipart parts); waitForRequests(n) spins the
//   event loop until n requests have arrived.
// Keep the service alive longer than any client that talks to it.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "certificates/throwaway_certificates.h"
#include "core/data/json/json_reader.h"

namespace httplib {
class SSLServer;
}

namespace stocura {
class ProviderContainer;
struct HttpClientSettings;
}  // namespace stocura

namespace stocura::testing {

using TestCertificates = tools::ThrowawayCertificates;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// Holds scripted replies back until released.
class ReplyGate {
public:
    void release();
    bool released() const;
    // Blocks the calling server thread until released.
    void wait();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

struct MultipartPart {
    QString name;
    std::optional<QString> fileName;
    QByteArray contentType;
    QByteArray data;
};

struct RecordedRequest {
    QByteArray method;
    QString path;
    std::vector<std::pair<QString, QString>> query;  // decoded, in the order sent
    QByteArray rawQuery;
    Headers headers;
    QByteArray body;                       // raw body (empty for multipart: see parts())
    std::vector<MultipartPart> multipart;  // parts of a multipart body as the server read them

    std::optional<QByteArray> header(const QByteArray& name) const;
    json::Json jsonBody() const;
    // Decoded fields of an application/x-www-form-urlencoded body, in order.
    std::vector<std::pair<QString, QString>> formFields() const;
    // Parts of a multipart/form-data body, in order.
    std::vector<MultipartPart> parts() const;
};

struct ScriptedReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    Headers headers;
    std::shared_ptr<ReplyGate> gate;

    ScriptedReply heldBy(std::shared_ptr<ReplyGate> g) const {
        ScriptedReply copy = *this;
        copy.gate = std::move(g);
        return copy;
    }
};

class TestService {
public:
    explicit TestService(std::shared_ptr<TestCertificates> certificates = TestCertificates::generate());
    ~TestService();
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    static ScriptedReply json(int status, const std::string& jsonText);
    static ScriptedReply text(int status, const QByteArray& text, const QByteArray& contentType = "text/plain");
    static ScriptedReply bytes(int status, const QByteArray& data, const QByteArray& contentType);
    // {"response": {"status": "success", "message": "OK"}, "data": <dataJson>}
    static ScriptedReply envelope(const std::string& dataJson, const std::string& status = "success");

    void on(const QByteArray& method, const QString& path, ScriptedReply reply);
    void enqueue(const QByteArray& method, const QString& path, ScriptedReply reply);
    void setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);

    int port() const { return port_; }
    QString host() const { return QStringLiteral("localhost"); }
    QString baseUrl() const;
    const TestCertificates& certificates() const { return *certificates_; }

    // Client settings that reach this service: base address, CA trusted,
    // leaf pinned for "localhost", short enough time-outs for tests.
    HttpClientSettings clientSettings() const;
    // Overrides the client settings in the container with clientSettings().
    void installInto(ProviderContainer& container) const;

    std::vector<RecordedRequest> requests() const;
    int requestCount() const;
    // Spins the event loop until count requests arrived (false after 10 s).
    bool waitForRequests(int count) const;
    void clearRequests();

    void stop();

private:
    ScriptedReply replyFor(const RecordedRequest& request);

    std::shared_ptr<TestCertificates> certificates_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::map<QString, ScriptedReply> replies_;
    std::map<QString, std::vector<ScriptedReply>> queued_;
    std::function<ScriptedReply(const RecordedRequest&)> handler_;
    int handlerCalls_ = 0;  // handler calls running on server threads
    std::condition_variable handlerIdle_;
    std::vector<std::shared_ptr<ReplyGate>> gates_;
    bool stopped_ = false;
};

}  // namespace stocura::testing
