// stocura-standin: the stand-in stock-audit service as a program.
//
//   stocura-standin --data-dir DIR [--port N] [--fresh]
//   stocura-standin --data-dir DIR --print-pin
//   stocura-standin --print-demo-account
//
// DIR keeps the certificates (made once, reused so that a pin compiled into
// the program stays valid) and the database. Codes that the service would
// e-mail are printed here. Ctrl+C (or SIGTERM) stops it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>

#include "certificates/throwaway_certificates.h"
#include "standin_service.h"

namespace {
constexpr int kDefaultPort = 8443;

int usage() {
    std::cerr << "usage: stocura-standin --data-dir DIR [--port N] [--fresh]\n"
                 "       stocura-standin --data-dir DIR --print-pin\n"
                 "       stocura-standin --print-demo-account\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace stocura;
    std::filesystem::path dataDir;
    int port = kDefaultPort;
    bool fresh = false;
    bool printPin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (argument == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 65535) return usage();
            port = static_cast<int>(value);
        } else if (argument == "--fresh") {
            fresh = true;
        } else if (argument == "--print-pin") {
            printPin = true;
        } else if (argument == "--print-demo-account") {
            std::cout << standin::kDemoEmail << " / " << standin::kDemoPassword << std::endl;
            return 0;
        } else {
            return usage();
        }
    }
    if (dataDir.empty()) return usage();

    // Signals are taken by sigwait below, not by whichever thread they hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        auto certificates = tools::ThrowawayCertificates::loadOrCreate(dataDir / "certificates");
        if (printPin) {
            std::cout << certificates->leafSha256() << std::endl;
            return 0;
        }
        std::mutex printing;
        standin::StandinService::Options options;
        options.databaseFile = dataDir / "standin.sqlite";
        options.startAfresh = fresh;
        options.port = port;
        options.certificates = certificates;
        options.onMail = [&printing](const standin::MailedCode& mail) {
            std::lock_guard lock(printing);
            std::cout << "[stand-in] "
                      << (mail.purpose == standin::MailPurpose::Verification ? "Verification" : "Password reset")
                      << " code for " << mail.email << ": " << mail.code << std::endl;
        };
        standin::StandinService service(options);
        {
            std::lock_guard lock(printing);
            std::cout << "[stand-in] Listening on " << service.baseUrl() << " (database "
                      << options.databaseFile.string() << ")" << std::endl;
        }
        int received = 0;
        sigwait(&stopSignals, &received);
        service.stop();
        std::cout << "[stand-in] Stopped." << std::endl;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "[stand-in] " << error.what() << std::endl;
        return 1;
    }
}
