#pragma once

// Pages of the dashboard on the page harness (root view, toast overlay, size
// scaling), with the HTTPS test service behind the shared client, a link
// holder the test sets, and a few helpers the page tests share: clicks on
// found widgets, taps through the window, the visible toasts.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <memory>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_observer.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/widget/toast_overlay.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/test_service/test_service.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {

// A link holder whose state a test sets directly.
class SettableLink : public DeviceConnectionNotifier {
public:
    using DeviceConnectionNotifier::DeviceConnectionNotifier;
    void set(BleConnectionState state) { setState(std::move(state)); }
};

// The names of the pages pushed, in order (a page that replaces itself at
// once, like the splash page, is still seen).
struct PushedPages : NavigatorObserver {
    void didPush(const RouteInfo& route, const std::optional<RouteInfo>&) override {
        if (!route.isPopup && route.widget) names.append(route.widget->property("pageName").toString());
    }
    QStringList names;
};

class PageTest : public ::testing::Test {
protected:
    PageTest() { service.installInto(env.container()); }
    ~PageTest() override { AuthInterceptor::resetForTesting(); }

    void SetUp() override {
        link = std::make_shared<SettableLink>(plugin<plugins::BleCentral>(env.container()),
                                              env.container().read(schedulerProvider));
        env.container().overrideWithValue<DeviceConnectionNotifier>(deviceConnectionProvider, link);
        // Named routes are recorded with their arguments, whether their page
        // is real or still a placeholder.
        ui = std::make_unique<PageHarness>(PageHarness::kDesignSize, [this](const RouteSettings& route) {
            routeRequests.append(route);
            return generateRoute(route);
        });
        root = &ui->root();
        navigator = &ui->navigator();
        overlay = root->findChild<ToastOverlay*>();
        navigator->addObserver(&pushed);
    }

    void TearDown() override {
        navigator->removeObserver(&pushed);
        ui.reset();
        drain();
        link->dispose();
    }

    // A page of no feature under the page a test shows, so closing that one
    // leaves something that does nothing by itself.
    void pushBasePage() {
        auto* base = new QWidget();
        base->setProperty("pageName", QStringLiteral("BasePage"));
        ui->show(base);
    }

    // Shows `route` as the only page.
    void open(const QString& route, const QVariant& argument = {}) { ui->pushNamed(route, argument); }

    static void drain(int ms = 0) {
        PageHarness::drain();
        if (ms > 0) QTest::qWait(ms);
        PageHarness::drain();
    }

    // Spins the event loop until `done` or 5 s.
    template <class F>
    static bool waitFor(F done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) QTest::qWait(5);
        return done();
    }

    // Any widget of the root view named `name`, shown or not.
    template <class W = QWidget>
    W* find(const QString& name) const {
        return root->findChild<W*>(name);
    }

    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drain();
    }

    // A click where `widget` is on screen, delivered to whatever the window
    // has there (as the window system would), not to `widget` itself.
    void tapThroughWindow(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        const QPoint at = widget->mapTo(root, widget->rect().center());
        QWidget* hit = root->childAt(at);
        if (!hit) hit = root;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(root, at));
        drain();
    }

    QStringList toasts() const {
        QStringList texts;
        for (QLabel* toast : overlay->findChildren<QLabel*>(QStringLiteral("Toast")))
            if (toast->isVisible()) texts.append(toast->text());
        return texts;
    }

    QString topPage() const {
        return navigator->currentPage() ? navigator->currentPage()->property("pageName").toString() : QString();
    }

    QImage screenshot(const QString& name) { return ui->screenshot(name); }

    TestService service;
    AppTestEnvironment env;
    std::shared_ptr<SettableLink> link;
    std::unique_ptr<PageHarness> ui;
    QWidget* root = nullptr;
    Navigator* navigator = nullptr;
    ToastOverlay* overlay = nullptr;
    PushedPages pushed;
    QList<RouteSettings> routeRequests;
};

}  // namespace stocura::testing
