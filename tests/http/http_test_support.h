#pragma once

// Shared pieces of the HTTP tests: a fixture with the test service wired into
// a fresh application environment, and small records for typed replies.
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/data/api/api_service.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/service/http_client/http_client_provider.h"
#include "core/service/token_storage_service.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/test_service/test_service.h"

namespace stocura::testing {

// A reply record for the tests: {"id": int, "name": text}.
struct TestRecord {
    int id = 0;
    QString name;
    static TestRecord fromJson(const json::ObjectReader& r) { return {r.requiredInt("id"), r.requiredString("name")}; }
};

// A request record that writes a fixed body.
struct TestRequest {
    json::Json body;
    json::Json toJson() const { return body; }
};

// The service must outlive the environment (and with it the shared client).
class HttpFixture : public ::testing::Test {
protected:
    HttpFixture() { service.installInto(env.container()); }
    ~HttpFixture() override { AuthInterceptor::resetForTesting(); }
    // The service answers on its own threads, through handlers that may read
    // members of the derived fixture: the handler goes before those do.
    void TearDown() override { service.setHandler(nullptr); }

    ApiService& api() { return *env.container().read(apiServiceProvider); }
    HttpClient& client() { return *env.container().read(httpClientProvider); }
    void storeToken(const QString& token) { env.secureStore->values.insert(TokenStorageService::kTokenKey, token); }

    TestService service;
    AppTestEnvironment env;
};

}  // namespace stocura::testing
