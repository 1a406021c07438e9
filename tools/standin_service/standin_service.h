#pragma once

// A stand-in for the cloud stock-audit service, for running and testing the
// program without it: HTTPS on 127.0.0.1, data in SQLite, every endpoint the
// program calls, JSON written from the service's record tables.
//
// Result rule of a scan (this service's own; the client leaves it to the
// service). A scan audits a selection of one stock taking: its stocks, narrowed
// by the scan's groups, locations and keyword exactly as the expected codes
// are (GET /api/scans/get-rfids), sold-out stocks left out. Codes are
// compared trimmed, ignoring case.
//   matched   a selected stock whose code was read;
//   missing   a selected stock whose code was not read;
//   exceeded  a stock of the same stock taking outside the selection, or sold
//             out, whose code was read (a sold stock still on the shelf);
//   unknown   a read code of no stock of that stock taking (listed once, as
//             first read).
// Stocks are listed in stock order; expected = matched + missing. Results are
// fixed when the scan is created: later changes to the stock list do not
// alter them.
//
// Use from a test:
//   StandinService standin;                       // in memory, random port
//   settings.baseUrl = standin.baseUrl();         // "https://localhost:<port>"
//   settings.security.serviceHost = standin.host();     // "localhost"
//   settings.security.pinnedDigests = {standin.pinSha256()};
//   settings.security.extraCaPem = standin.caPem();
//   ... sign up, then standin.latestCode("a@b.c", MailPurpose::Verification)
// The demo account (kDemoEmail, kDemoPassword) is there unless
// Options::seedDemoAccount is off. stop() (or the destructor) ends it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stocura::tools {
class ThrowawayCertificates;
}

namespace stocura::standin {

inline constexpr const char* kDemoEmail = "demo@stocura.test";
inline constexpr const char* kDemoPassword = "Demo-1234";
inline constexpr const char* kDemoName = "Demo Auditor";

enum class MailPurpose { Verification, PasswordReset };

// A code the service would have e-mailed.
struct MailedCode {
    std::string email;
    MailPurpose purpose = MailPurpose::Verification;
    std::string code;  // six digits
};

class StandinService {
public:
    struct Options {
        // Empty: an in-memory database. Otherwise a file, kept across runs.
        std::filesystem::path databaseFile;
        bool startAfresh = false;  // delete the database file first
        // 0: any free loopback port.
        int port = 0;
        // Empty: a throw-away pair made in memory.
        std::shared_ptr<tools::ThrowawayCertificates> certificates;
        bool seedDemoAccount = true;
        // Called (on a server thread) for every code once its request has
        // committed; the program prints them.
        std::function<void(const MailedCode&)> onMail;
    };

    // Opens the database and starts listening; throws std::runtime_error
    // when the port cannot be bound or the database cannot be opened.
    StandinService();
    explicit StandinService(Options options);
    ~StandinService();
    StandinService(const StandinService&) = delete;
    StandinService& operator=(const StandinService&) = delete;

    void stop();

    int port() const;
    std::string host() const { return "localhost"; }
    // "localhost:<port>": the program's service host setting.
    std::string hostSetting() const;
    std::string baseUrl() const;
    std::string pinSha256() const;
    std::string caPem() const;

    std::vector<MailedCode> mailedCodes() const;
    std::optional<std::string> latestCode(const std::string& email, MailPurpose purpose) const;

    // A digest of every row of every table, for tests that check that a
    // failed request changed nothing.
    std::string contentDigest() const;

    // The sample stock list in the import template's columns.
    static std::filesystem::path sampleStockListFile();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace stocura::standin
