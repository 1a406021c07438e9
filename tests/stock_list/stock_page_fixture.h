/*
 * Test base that installs the test service into the test environment's container and builds a
 * PageHarness with a base page underneath. It then offers helpers to find widgets, click, wait,
 * screenshot, open the stock list route and list the stock GET requests the service recorded.
 * Members are built in declaration order, service before env, and the constructor installs the
 * service before any SetUp runs. SetUp creates the harness and shows the base page. TearDown
 * destroys the harness and drains. The destructor then resets the auth interceptor for the next
 * test.
 */
#pragma once

// The root view's arrangement (navigator with the route table inside the
// toast overlay) over the HTTPS test service, for the stock list screens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/service/asset_bundle.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/widget/motion.h"
#include "core/widget/toast_overlay.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "stock_replies.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "support/test_service/test_service.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {

class StockPageTest : public ::testing::Test {
protected:
    StockPageTest() { service.installInto(env.container()); }
    ~StockPageTest() override { AuthInterceptor::resetForTesting(); }

    void SetUp() override {
        ui = std::make_unique<PageHarness>();
        navigator = &ui->navigator();
        root = &ui->root();
        // A page beneath, as in the application (the last route never closes).
        auto* base = new QWidget();
        base->setProperty("pageName", QStringLiteral("BasePage"));
        ui->show(base);
        drain();
    }

    void TearDown() override {
        // The harness is destroyed first so its widgets are gone, then drained so their deferred
        // deletions run before the next test starts.
        ui.reset();
        drain();
    }

    // Four passes, so that events and deferred deletions posted while earlier ones are handled
    // also run; anything posted after the fourth pass stays queued.
    static void drain() {
        for (int i = 0; i < 4; ++i) {
            PageHarness::drain();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Spins the loop until `done` (false after 10 s).
    template <class F>
    static bool waitFor(F done) {
        return QTest::qWaitFor(done, 10000);
    }

    template <class W = QWidget>
    W* find(const QString& name) const {
        return root->findChild<W*>(name);
    }
    template <class W = QWidget>
    W* findVisible(const QString& name) const {
        // Several widgets can share an object name, such as a page kept hidden beneath another, so
        // this returns the first visible one in findChildren order, or null if none is visible.
        for (W* w : root->findChildren<W*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    void click(QWidget* w) {
        // ASSERT_NE in a void helper returns only from the helper on null, so the click is skipped
        // but the calling test goes on to its next line.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        drain();
    }
    // A toast (or any label) now showing the text.
    bool toastShown(const QString& text) const {
        // This matches exact label text anywhere under the root, visible or hidden, so a hidden
        // label with the same text also counts.
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    }

    QImage screenshot(const QString& name) {
        drain();
        return ui->screenshot(name);
    }

    static QString pageNameOf(const QWidget* widget) {
        return widget ? widget->property("pageName").toString() : QString();
    }

    void openStockList(int id = 5, bool fromHome = false) {
        // The arguments travel as a QVariant holding StockListArgs; the defaults open stock-taking
        // 5, not from home.
        navigator->pushNamed(QStringLiteral("/stock-list"), QVariant::fromValue(StockListArgs{id, fromHome}));
        drain();
    }

    std::vector<std::string> stockRequests() const {
        std::vector<std::string> out;
        for (const auto& r : service.requests())
            if (r.path == QLatin1String("/api/stocks") && r.method == "GET") out.push_back(stock_replies::rawLine(r));
        return out;
    }

    TestService service;
    AppTestEnvironment env;
    std::unique_ptr<PageHarness> ui;
    QWidget* root = nullptr;
    Navigator* navigator = nullptr;
};

}  // namespace stocura::testing
