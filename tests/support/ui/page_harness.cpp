/*
 * Hosts pages for UI tests in a real shown top-level widget that holds the app's navigator, toast
 * overlay and responsive scaling. The harness either builds and owns these or borrows those of an
 * existing window. Every action (resize, push, click, key) ends with drain() so that queued events
 * settle before the test looks. Lookups by object name consider only visible widgets under the
 * root, and screenshots are saved in a folder of the build directory.
 */
#include "page_harness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/theme/apply_theme.h"
#include "core/widget/motion.h"
#include "core/widget/responsive_scale_view.h"
#include "core/widget/toast_overlay.h"
#include "support/test_paths.h"

namespace stocura::testing {

PageHarness::PageHarness(QSize size, RouteFactory routes) {
    // Animations stay off for the harness's life so pages reach their final state within drain();
    // the destructor turns them back on.
    setAnimationsEnabled(false);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) applyTheme(*app);
    // The factors follow the harness's size before any page is built.
    ResponsiveMetrics::instance().update(QSizeF(size));
    ownRoot_ = std::make_unique<QWidget>();
    root_ = ownRoot_.get();
    // Without a route factory the app's generateRoute is used.
    navigator_ = routes ? new Navigator(std::move(routes)) : new Navigator(&generateRoute);
    overlay_ = new ToastOverlay(navigator_);
    navigator_->addObserver(overlay_);
    // The overlay sits inside the scaled view, and the zero-margin layout makes that view fill the
    // root at the harness size.
    auto* scaled = new ResponsiveScale(overlay_);
    auto* layout = new QVBoxLayout(root_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaled);
    // Code that reaches the navigator through the global key finds this one; the destructor
    // unbinds it.
    Config::navigatorKey().bind(navigator_);
    root_->resize(size);
    root_->show();
    drain();
}

// The borrowed form neither applies the theme nor binds the navigator key, and the destructor does
// not touch these objects.
PageHarness::PageHarness(QWidget& root, Navigator& navigator, ToastOverlay& overlay, QSize size)
    : root_(&root), navigator_(&navigator), overlay_(&overlay) {
    setAnimationsEnabled(false);
    ResponsiveMetrics::instance().update(QSizeF(size));
    root_->resize(size);
    root_->show();
    drain();
}

PageHarness::~PageHarness() {
    if (ownRoot_) {
        // The overlay stops observing the navigator before the owned root is destroyed, and
        // drain() lets events posted during teardown run before the key is unbound.
        navigator_->removeObserver(overlay_);
        ownRoot_.reset();
        drain();
        Config::navigatorKey().bind(nullptr);
    }
    setAnimationsEnabled(true);
}

void PageHarness::resize(QSize size) {
    root_->resize(size);
    drain();
}

void PageHarness::pushNamed(const QString& route, const QVariant& argument) {
    navigator_->pushNamed(route, argument);
    drain();
}

void PageHarness::show(QWidget* page) {
    navigator_->push(page);
    drain();
}

QWidget* PageHarness::currentPage() const { return navigator_->currentPage(); }

QStringList PageHarness::pageNames() const {
    QStringList names;
    for (const RouteInfo& route : navigator_->routes()) {
        // The pageName property is preferred, with the object name as fallback. A route without a
        // widget still adds an empty name, so the list lines up with routes().
        const QString name = route.widget ? route.widget->property("pageName").toString() : QString();
        names << (name.isEmpty() && route.widget ? route.widget->objectName() : name);
    }
    return names;
}

QWidget* PageHarness::find(const QString& objectName) const {
    QWidget* found = nullptr;
    for (QWidget* w : root_->findChildren<QWidget*>(objectName)) {
        if (!w->isVisible()) continue;
        // Two visible matches fail the test, but the last one found is still returned.
        EXPECT_EQ(found, nullptr) << "two visible widgets named " << objectName.toStdString();
        found = w;
    }
    // A missing widget fails the test and returns null, so that click() can stop.
    EXPECT_NE(found, nullptr) << "no visible widget named " << objectName.toStdString();
    return found;
}

QWidget* PageHarness::findIfAny(const QString& objectName) const {
    for (QWidget* w : root_->findChildren<QWidget*>(objectName)) {
        if (w->isVisible()) return w;
    }
    return nullptr;
}

void PageHarness::click(const QString& objectName) {
    QWidget* target = find(objectName);
    if (!target) return;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    drain();
}

void PageHarness::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // Keys go to the focused widget only when it lies inside the harness; otherwise they go to the
    // current page.
    if (!target || !root_->isAncestorOf(target)) target = currentPage();
    QTest::keyClick(target, key, modifiers);
    drain();
}

void PageHarness::drain() {
    // Four passes let events posted while earlier ones are handled run too; this is a fixed count,
    // not a wait for idleness.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

QString PageHarness::screenshotFolder() {
    QDir dir(paths::build());
    // mkpath also succeeds when the folder already exists, so repeated calls are harmless.
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots"));
}

QImage PageHarness::screenshot(const QString& name) {
    drain();
    QImage image = root_->grab().toImage();
    // A failed save fails the test, but the grabbed image is still returned.
    EXPECT_TRUE(image.save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png"))));
    return image;
}

}  // namespace stocura::testing
