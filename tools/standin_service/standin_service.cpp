#include "standin_service.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "certificates/throwaway_certificates.h"
#include "http/router.h"
#include "security/secrets.h"
#include "store/schema.h"

namespace stocura::standin {

namespace {
// 32 × 1024 × 1024 = 33554432 bytes is the largest request body the server accepts.
constexpr size_t kMaxRequestBytes = 32 * 1024 * 1024;

// An empty path gives an in-memory database that ends with the service. With startAfresh the file
// is deleted first, and missing parent folders are created.
SQLite::Database openDatabase(const StandinService::Options& options) {
    if (options.databaseFile.empty()) return SQLite::Database(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    if (options.startAfresh) std::filesystem::remove(options.databaseFile);
    if (options.databaseFile.has_parent_path()) std::filesystem::create_directories(options.databaseFile.parent_path());
    return SQLite::Database(options.databaseFile.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

Router allRoutes() {
    Router router;
    addAuthRoutes(router);
    addProfileRoutes(router);
    addInvitationAndReaderRoutes(router);
    addHomeRoutes(router);
    addStockTakingRoutes(router);
    addStockRoutes(router);
    addScanRoutes(router);
    addStoredFileRoutes(router);
    return router;
}

void send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    response.set_content(reply.body, reply.contentType);
}

// The prefix is case-sensitive and must be followed by at least one character, so a bare "Bearer "
// yields no token.
std::optional<std::string> bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return header.substr(prefix.size());
}
}  // namespace

struct StandinService::State {
    // options is declared first among the members, so it is set before the certificates and db
    // initialisers read it.
    explicit State(Options o)
        : options(std::move(o)),
          certificates(options.certificates ? options.certificates : tools::ThrowawayCertificates::generate()),
          db(openDatabase(options)),
          router(allRoutes()) {}

    void prepareDatabase() {
        // foreign_keys is a per-connection setting, so it is set on every start. WAL is requested
        // only for a file database.
        db.exec("PRAGMA foreign_keys = ON");
        if (!options.databaseFile.empty()) db.exec("PRAGMA journal_mode = WAL");
        if (hasCurrentSchema(db) || upgradeSchema(db)) return;
        // A database of another version of this tool starts afresh.
        if (db.tableExists("users")) {
            // Foreign keys are off while dropping so the tables can go in any order. The names are
            // collected first so sqlite_master is not read while it changes.
            db.exec("PRAGMA foreign_keys = OFF");
            SQLite::Statement tables(
                db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
            std::vector<std::string> names;
            while (tables.executeStep()) names.push_back(tables.getColumn(0).getString());
            for (const auto& name : names) db.exec("DROP TABLE IF EXISTS \"" + name + "\"");
            db.exec("PRAGMA foreign_keys = ON");
        }
        // The schema and the demo account are created together or not at all.
        SQLite::Transaction transaction(db);
        createSchema(db);
        if (options.seedDemoAccount) seedDemoAccount(db);
        transaction.commit();
    }

    void handle(const httplib::Request& request, httplib::Response& response) {
        // Codes mailed by the handler gather here and are published only after commit. Both catch
        // blocks clear them, so a failed request mails nothing.
        std::vector<MailedCode> outbox;
        Reply reply;
        {
            // One mutex guards the single connection and the mailbox, so requests run one at a
            // time.
            std::lock_guard lock(mutex);
            try {
                std::vector<std::string> captures;
                const Router::Route* route = router.find(request.method, request.path, captures);
                if (!route) throw RequestError::notFound("Route");
                RequestContext context(request, db, captures, "https://localhost:" + std::to_string(port), outbox);
                // Authentication runs before the transaction opens, so an unknown token is refused
                // before any handler code.
                if (route->access == Router::Access::SignedIn) authenticate(context);
                // One transaction per request: a refused or failed request changes nothing.
                SQLite::Transaction transaction(db);
                // Leaving this block by an exception destroys the transaction uncommitted, which
                // SQLiteCpp rolls back.
                reply = route->handler(context);
                transaction.commit();
            } catch (const RequestError& error) {
                outbox.clear();
                reply = Reply::json(error.body(), error.status());
            } catch (const std::exception& error) {
                outbox.clear();
                reply = Reply::json(RequestError(500, std::string("Server error: ") + error.what()).body(), 500);
            }
            for (const auto& code : outbox) mailbox.push_back(code);
        }
        // onMail runs outside the lock, so a callback may call latestCode or mailedCodes without
        // deadlocking.
        for (const auto& code : outbox)
            if (options.onMail) options.onMail(code);
        send(response, reply);
    }

    void authenticate(RequestContext& context) {
        const auto token = bearerToken(context.http());
        if (!token) throw RequestError::unauthenticated();
        const std::string digest = sha256Hex(*token);
        // Only the SHA-256 of a token is stored, so the sent token is hashed and then looked up.
        // Revoked tokens are refused.
        SQLite::Statement query(db, "SELECT user_id FROM access_tokens WHERE token_hash = ? AND revoked = 0");
        query.bind(1, digest);
        if (!query.executeStep()) throw RequestError::unauthenticated();
        context.setUser(query.getColumn(0).getInt64(), digest);
    }

    Options options;
    std::shared_ptr<tools::ThrowawayCertificates> certificates;
    mutable std::mutex mutex;  // the one connection, the mailbox
    SQLite::Database db;
    Router router;
    std::vector<MailedCode> mailbox;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    bool stopped = false;
};

StandinService::StandinService() : StandinService(Options{}) {}

StandinService::StandinService(Options options) : state_(std::make_unique<State>(std::move(options))) {
    State& s = *state_;
    s.prepareDatabase();
    s.server = std::make_unique<httplib::SSLServer>(s.certificates->leafCertificate(), s.certificates->leafKey());
    if (!s.server->is_valid()) throw std::runtime_error("stand-in service: TLS set-up failed");
    // Keep-alive connections are dropped after one idle second.
    s.server->set_keep_alive_timeout(1);
    s.server->set_payload_max_length(kMaxRequestBytes);
    // httplib's default adds SO_REUSEPORT, which would let a second service
    // share a taken port instead of failing.
    s.server->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The lambda keeps a reference to State, which stays at one address because state_ owns it
    // through unique_ptr.
    auto handler = [&s](const httplib::Request& request, httplib::Response& response) { s.handle(request, response); };
    const char* anything = R"(/.*)";
    s.server->Get(anything, handler);
    s.server->Post(anything, handler);
    s.server->Put(anything, handler);
    s.server->Patch(anything, handler);
    s.server->Delete(anything, handler);
    // Port 0 binds any free loopback port and returns it. A fixed port that fails to bind leaves
    // s.port at 0, and either failure is thrown below.
    if (s.options.port == 0) {
        s.port = s.server->bind_to_any_port("127.0.0.1");
    } else if (s.server->bind_to_port("127.0.0.1", s.options.port)) {
        s.port = s.options.port;
    }
    if (s.port <= 0)
        throw std::runtime_error("stand-in service: cannot listen on 127.0.0.1:" + std::to_string(s.options.port) +
                                 " (is the port already in use?)");
    // The listen thread runs until stop() ends the loop.
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    // stop() does nothing until the loop runs: wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!s.server->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

StandinService::~StandinService() { stop(); }

// The stopped flag makes a second call do nothing, such as the destructor's call after an explicit
// stop().
void StandinService::stop() {
    if (state_->stopped) return;
    state_->stopped = true;
    state_->server->stop();
    if (state_->thread.joinable()) state_->thread.join();
}

int StandinService::port() const { return state_->port; }

std::string StandinService::hostSetting() const { return host() + ":" + std::to_string(port()); }

std::string StandinService::baseUrl() const { return "https://" + hostSetting(); }

std::string StandinService::pinSha256() const { return state_->certificates->leafSha256(); }

std::string StandinService::caPem() const { return state_->certificates->caPem(); }

std::vector<MailedCode> StandinService::mailedCodes() const {
    std::lock_guard lock(state_->mutex);
    return state_->mailbox;
}

// Walks the mailbox from the newest end, so the last code mailed for that address and purpose
// wins.
std::optional<std::string> StandinService::latestCode(const std::string& email, MailPurpose purpose) const {
    std::lock_guard lock(state_->mutex);
    for (auto it = state_->mailbox.rbegin(); it != state_->mailbox.rend(); ++it)
        if (it->email == email && it->purpose == purpose) return it->code;
    return std::nullopt;
}

// Tables are taken by name and rows by rowid, so equal contents give an equal digest. Each value
// is written as its raw bytes and NULL as \N; 0x1f separates values and a newline ends each row.
std::string StandinService::contentDigest() const {
    std::lock_guard lock(state_->mutex);
    SQLite::Database& db = state_->db;
    std::string dump;
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    std::vector<std::string> names;
    while (tables.executeStep()) names.push_back(tables.getColumn(0).getString());
    for (const auto& name : names) {
        dump += "#" + name + "\n";
        SQLite::Statement rows(db, "SELECT * FROM \"" + name + "\" ORDER BY rowid");
        while (rows.executeStep()) {
            for (int c = 0; c < rows.getColumnCount(); ++c) {
                const SQLite::Column column = rows.getColumn(c);
                dump += column.isNull() ? std::string("\\N")
                                        : std::string(static_cast<const char*>(column.getBlob()),
                                                      static_cast<size_t>(column.getBytes()));
                dump += '\x1f';
            }
            dump += '\n';
        }
    }
    return sha256Hex(dump);
}

// The folder comes from the STOCURA_STANDIN_SAMPLE_DIR build definition.
std::filesystem::path StandinService::sampleStockListFile() {
    return std::filesystem::path(STOCURA_STANDIN_SAMPLE_DIR) / "stock_list.csv";
}

}  // namespace stocura::standin
