#pragma once

// Builds pages the way the application shows them, for page tests:
//
//   AppTestEnvironment env;                 // doubles first
//   PageHarness ui;                         // root view at the design size, offscreen
//   ui.pushNamed("/onboarding");            // through the route table, or
//   ui.show(new MyPage(holderDouble));      // a page built over doubles
//   ui.click("OnboardingNextButton");       // by objectName, with QTest
//   ui.key(Qt::Key_Right);                  // to the focused widget
//   EXPECT_EQ(ui.pageNames(), QStringList{"OnboardingPage"});
//   ui.screenshot("onboarding_page");       // <build>/screenshots/onboarding_page.png
//
// Animations are off while a harness lives, so every step shows its end.

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace stocura {
class Navigator;
class ToastOverlay;
struct AppRoute;
struct RouteSettings;
}  // namespace stocura

namespace stocura::testing {

class PageHarness {
public:
    // The design size of the application's layouts.
    static constexpr QSize kDesignSize{360, 690};

    // Named routes go through the application's route table, or through
    // `routes` (a test that records what was asked for passes them on).
    using RouteFactory = std::function<AppRoute(const RouteSettings&)>;
    explicit PageHarness(QSize size = kDesignSize, RouteFactory routes = {});
    // Drives a root view built elsewhere (the application's own, made by its
    // start-up): shown at `size`, not owned; its navigator stays bound.
    PageHarness(QWidget& root, Navigator& navigator, ToastOverlay& overlay, QSize size = kDesignSize);
    ~PageHarness();

    Navigator& navigator() const { return *navigator_; }
    QWidget& root() const { return *root_; }
    void resize(QSize size);

    void pushNamed(const QString& route, const QVariant& argument = {});
    // Pushes a page built by the test.
    void show(QWidget* page);

    // The top page (popups aside) and the page names on the stack, bottom first.
    QWidget* currentPage() const;
    QStringList pageNames() const;

    // The one visible widget named `objectName` (fails the test when there
    // is none); searched in the whole root view.
    QWidget* find(const QString& objectName) const;
    template <class W>
    W* find(const QString& objectName) const {
        return qobject_cast<W*>(find(objectName));
    }
    // The same without failing: none when no visible widget has the name.
    QWidget* findIfAny(const QString& objectName) const;
    void click(const QString& objectName);
    // Sends a key to the widget with focus (the current page when none has).
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Runs what is queued on the event loop: route disposal, coroutine steps.
    static void drain();

    // Draws the root view and writes <build>/screenshots/<name>.png.
    QImage screenshot(const QString& name);
    static QString screenshotFolder();

private:
    std::unique_ptr<QWidget> ownRoot_;
    QWidget* root_ = nullptr;
    Navigator* navigator_ = nullptr;
    ToastOverlay* overlay_ = nullptr;
};

}  // namespace stocura::testing
