#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/widget/motion.h"
#include "core/widget/toast_overlay.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"

namespace stocura::testing {

// The page at the bottom of the stack after SetUp: the splash page replaced
// itself (a fresh environment has not finished the first run).
inline const QString kBottomPage = QStringLiteral("GetStartPage");

// The root view's arrangement on its own: the navigator with the route table
// inside the toast overlay, bound to the navigator key, shown at 400 x 700.
class UiTest : public ::testing::Test {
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
        root->resize(400, 700);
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

    // Runs what is queued on the event loop (route disposal, results).
    static void drain() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    AppTestEnvironment env;
    std::unique_ptr<QWidget> root;
    Navigator* navigator = nullptr;
    ToastOverlay* overlay = nullptr;
};

// Awaits `awaitable` and keeps its value; `out` must outlive the wait.
template <class Awaitable>
QCoro::Task<> captureInto(Awaitable awaitable, std::optional<QVariant>* out) {
    *out = co_await std::move(awaitable);
}

inline QString pageNameOf(const QWidget* widget) {
    return widget ? widget->property("pageName").toString() : QString();
}

}  // namespace stocura::testing
