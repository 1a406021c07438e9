#pragma once

// The page harness over the HTTPS test service, for the results page and
// its sheets.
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
#include "support/ui/page_harness.h"

namespace stocura::testing {

class ResultsPageTest : public HttpFixture {
protected:
    void SetUp() override {
        ui = std::make_unique<PageHarness>(kSize);
        root = &ui->root();
        navigator = &ui->navigator();
        overlay = ToastOverlay::global();
        // A plain first route (the real splash page would lead elsewhere).
        auto* first = new QWidget();
        first->setObjectName(QStringLiteral("FirstPage"));
        ui->show(first);
    }
    void TearDown() override {
        ui.reset();
        drain();
        HttpFixture::TearDown();
    }

    static constexpr QSize kSize{400, 760};

    static void drain() {
        for (int i = 0; i < 2; ++i) PageHarness::drain();
    }
    // Runs the event loop until `done` holds (false after 30 s: on a machine
    // loaded with other sanitized test processes a page's four loads over TLS
    // were seen to take more than 10 s).
    static bool waitUntil(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 30000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        drain();
        return true;
    }

    // The visible widget of that name, or none.
    template <class W = QWidget>
    W* find(const QString& name) const {
        return qobject_cast<W*>(ui->findIfAny(name));
    }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        drain();
    }
    void click(const QString& name) { click(find(name)); }
    QStringList routeNames() const { return ui->pageNames(); }
    void screenshot(const QString& name) { ui->screenshot(name); }

    std::unique_ptr<PageHarness> ui;
    QWidget* root = nullptr;
    Navigator* navigator = nullptr;
    ToastOverlay* overlay = nullptr;
};

}  // namespace stocura::testing
