#pragma once

// Pages on the offscreen platform: the root view's arrangement (navigator
// with the route table inside the toast overlay), the HTTPS test service
// behind the shared client, and helpers to click, read toasts and write
// screenshots to <build>/screenshots/.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "core/config/config.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/theme/light_theme.h"
#include "core/widget/motion.h"
#include "core/widget/toast_overlay.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/test_service/test_service.h"

namespace stocura::testing {

// A link holder whose state a test sets directly.
class SettableLink : public DeviceConnectionNotifier {
public:
    using DeviceConnectionNotifier::DeviceConnectionNotifier;
    void set(BleConnectionState state) { setState(std::move(state)); }
};

class PageTest : public ::testing::Test {
protected:
    PageTest() { service.installInto(env.container()); }
    ~PageTest() override { AuthInterceptor::resetForTesting(); }

    void SetUp() override {
        setAnimationsEnabled(false);
        // The root view's theme, as the application applies it.
        const Theme theme = lightTheme();
        savedPalette_ = QApplication::palette();
        savedFont_ = QApplication::font();
        qApp->setPalette(theme.palette);
        qApp->setFont(theme.font);
        qApp->setStyleSheet(theme.styleSheet);
        link = std::make_shared<SettableLink>(plugin<plugins::BleCentral>(env.container()),
                                              env.container().read(schedulerProvider));
        env.container().overrideWithValue<DeviceConnectionNotifier>(deviceConnectionProvider, link);
        root = std::make_unique<QWidget>();
        navigator = new Navigator(&generateRoute);
        overlay = new ToastOverlay(navigator);
        navigator->addObserver(overlay);
        auto* layout = new QVBoxLayout(root.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(overlay);
        Config::navigatorKey().bind(navigator);
        root->resize(390, 720);
    }

    void TearDown() override {
        navigator->removeObserver(overlay);
        root.reset();
        drain();
        link->dispose();
        qApp->setStyleSheet(QString());
        qApp->setPalette(savedPalette_);
        qApp->setFont(savedFont_);
        setAnimationsEnabled(true);
    }

    // Shows the root with `route` as its only page.
    void open(const QString& route, const QVariant& argument = {}) {
        root->show();
        navigator->pushNamed(route, argument);
        drain();
    }

    static void drain(int ms = 0) {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        if (ms > 0) QTest::qWait(ms);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Spins the event loop until `done` or 5 s.
    template <class F>
    static bool waitFor(F done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000) QTest::qWait(5);
        return done();
    }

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
        const QPoint at = widget->mapTo(root.get(), widget->rect().center());
        QWidget* hit = root->childAt(at);
        if (!hit) hit = root.get();
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(root.get(), at));
        drain();
    }

    QStringList toasts() const {
        QStringList texts;
        for (QLabel* toast : overlay->findChildren<QLabel*>(QStringLiteral("Toast")))
            if (toast->isVisible()) texts.append(toast->text());
        return texts;
    }

    QString topPage() const { return navigator->currentPage() ? navigator->currentPage()->property("pageName").toString() : QString(); }

    QImage screenshot(const QString& name) {
        drain();
        const QString build = qEnvironmentVariable("STOCURA_BUILD_DIR", QStringLiteral(STOCURA_BUILD_DIR));
        QDir dir(build);
        dir.mkpath(QStringLiteral("screenshots"));
        QImage image = root->grab().toImage();
        EXPECT_TRUE(image.save(dir.filePath(QStringLiteral("screenshots/") + name + QStringLiteral(".png"))));
        return image;
    }

    QPalette savedPalette_;
    QFont savedFont_;
    TestService service;
    AppTestEnvironment env;
    std::shared_ptr<SettableLink> link;
    std::unique_ptr<QWidget> root;
    Navigator* navigator = nullptr;
    ToastOverlay* overlay = nullptr;
};

}  // namespace stocura::testing
