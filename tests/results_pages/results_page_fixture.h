#pragma once

// The root view's arrangement (navigator inside the toast overlay) over the
// HTTPS test service, for the results page and its sheets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/motion.h"
#include "core/widget/toast_overlay.h"
#include "core/widget/widget_ports.h"
#include "http/http_test_support.h"
#include "results/result_service_replies.h"

namespace stocura::testing {

class ResultsPageTest : public HttpFixture {
protected:
    void SetUp() override {
        setAnimationsEnabled(false);
        root = std::make_unique<QWidget>();
        navigator = new Navigator(&generateRoute);
        overlay = new ToastOverlay(navigator);
        navigator->addObserver(overlay);
        auto* layout = new QVBoxLayout(root.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(overlay);
        Config::navigatorKey().bind(navigator);
        root->resize(kSize);
        root->show();
        navigator->pushNamed(QStringLiteral("/"));
        drain();
    }

    void TearDown() override {
        navigator->removeObserver(overlay);
        root.reset();
        drain();
        setAnimationsEnabled(true);
    }

    static constexpr QSize kSize{400, 760};

    static void drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Runs the event loop until `done` holds (false after 10 s).
    static bool waitUntil(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 10000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        drain();
        return true;
    }

    template <class W = QWidget>
    W* find(const QString& name) const {
        for (W* w : root->findChildren<W*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        drain();
    }
    void click(const QString& name) { click(find(name)); }

    QStringList routeNames() const {
        QStringList out;
        for (const RouteInfo& r : navigator->routes())
            out << (r.settings ? r.settings->name : r.widget ? r.widget->property("pageName").toString() : QString());
        return out;
    }

    void screenshot(const QString& name) {
        drain();
        const QString folder = QStringLiteral(STOCURA_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        root->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    std::unique_ptr<QWidget> root;
    Navigator* navigator = nullptr;
    ToastOverlay* overlay = nullptr;
};

}  // namespace stocura::testing
