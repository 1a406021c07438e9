#pragma once

// An in-process stand-in service with the application's real HTTP client
// pointed at it, and helpers for the account and import steps.
#include <gtest/gtest.h>

#include <QFile>

#include "core/data/api/api_service.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/service/http_client/http_client_provider.h"
#include "core/service/token_storage_service.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/standin_client.h"

namespace stocura::testing {

// Any reply object, taken whole.
struct JsonObject {
    json::Json value;
    static JsonObject fromJson(const json::ObjectReader& r) { return {r.raw()}; }
};

struct JsonBodyOf {
    json::Json body;
    json::Json toJson() const { return body; }
};

// What a refused request left: its status, the user's text (as the
// application extracts it) and the reply body.
struct Refusal {
    int status = 0;
    QString message;
    json::Json body;
};

class StandinFixture : public ::testing::Test {
protected:
    StandinFixture() { installStandin(standin, env.container()); }
    ~StandinFixture() override { AuthInterceptor::resetForTesting(); }

    ApiService& api() { return *env.container().read(apiServiceProvider); }
    HttpClient& client() { return *env.container().read(httpClientProvider); }
    void useToken(const QString& token) { env.secureStore->values.insert(TokenStorageService::kTokenKey, token); }
    void dropToken() { env.secureStore->values.remove(TokenStorageService::kTokenKey); }

    // Signs in and keeps the token for the next requests.
    QString signIn(const std::string& email, const std::string& password);
    // Signs up and verifies with the mailed code; keeps the token.
    QString signUp(const std::string& name, const std::string& email, const std::string& password);
    // Imports a file and maps the template's columns (every field, "Name"
    // shown besides); gives the stock taking id.
    int importStockList(const QString& path);
    int importSample() {
        return importStockList(QString::fromStdString(standin::StandinService::sampleStockListFile().string()));
    }
    std::map<QString, int> locationIds(int stockTakingId);

    // The failure of a request that must be refused.
    template <class T>
    Refusal refusalOf(QCoro::Task<T> task) {
        try {
            runTask(std::move(task));
        } catch (...) {
            return refusalFrom(std::current_exception());
        }
        ADD_FAILURE() << "the request succeeded";
        return {};
    }
    static Refusal refusalFrom(std::exception_ptr failure);

    standin::StandinService standin;
    AppTestEnvironment env;
};

}  // namespace stocura::testing
