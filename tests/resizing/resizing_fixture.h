#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/service/http_client/auth_interceptor.h"
#include "support/app_test_environment.h"
#include "support/test_service/test_service.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {

// The stage of the resizing tables: the test service behind the client, and
// the root view at a given size with a page beneath (the last route never
// closes, as in the application). One table row is a `Row`.
template <class Row>
class ResizingFixture : public ::testing::TestWithParam<Row> {
public:
    ResizingFixture() { service.installInto(env.container()); }
    ~ResizingFixture() override { AuthInterceptor::resetForTesting(); }

    void openStage(QSize size) {
        ui = std::make_unique<PageHarness>(size);
        auto* base = new QWidget();
        base->setProperty("pageName", QStringLiteral("BasePage"));
        ui->show(base);
        drain();
    }
    void TearDown() override {
        ui.reset();
        drain();
    }

    // Runs the loop until rows built, measured and deleted have settled.
    static void drain() {
        for (int i = 0; i < 4; ++i) {
            PageHarness::drain();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Spins the loop until `done` (false after 10 s).
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    TestService service;
    AppTestEnvironment env;
    std::unique_ptr<PageHarness> ui;
};

}  // namespace stocura::testing
