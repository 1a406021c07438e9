#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "core/routes/navigator.h"
#include "core/widget/toast_overlay.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "sim/virtual_vh88.h"
#include "state/provider.h"
#include "support/app_test_environment.h"
#include "ui/page_harness.h"

namespace stocura::testing {

using namespace std::chrono_literals;

// Collects the text of every toast shown while it lives.
class ToastRecorder : public QObject {
public:
    explicit ToastRecorder(QWidget* overlay) : QObject(overlay) { overlay->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            auto* label = qobject_cast<QLabel*>(static_cast<QChildEvent*>(event)->child());
            if (label && label->objectName() == QLatin1String("Toast") && !seen_.contains(label)) {
                seen_.append(label);
                texts.append(label->text());
            }
        }
        return false;
    }

private:
    QList<QObject*> seen_;
};

// The root view (PageHarness) with the simulated reader behind the real
// link, on the manual clock, and helpers for the reader pages.
class ReaderPageTest : public ::testing::Test {
public:
    // A page below the reader pages, so that they can be closed.
    ReaderPageTest() {
        auto* bottom = new QWidget();
        bottom->setObjectName(QStringLiteral("BottomPage"));
        ui.show(bottom);
    }

    static void drain() { PageHarness::drain(); }

    BleDevice device() const { return BleDevice{reader->remoteId(), QStringLiteral("VH88 Reader"), reader}; }

    // Moves the manual clock in 10 ms steps, letting Qt run in between.
    void advance(Millis by) {
        for (Millis done{0}; done < by; done += 10ms) {
            env.clock().advance(std::min<Millis>(10ms, by - done));
            QCoreApplication::processEvents();
        }
        drain();
    }

    // Connects and lets the link's own start-up frames pass.
    void connectNow() {
        link->connectToDevice(device());
        advance(1000ms);
        ASSERT_EQ(link->state().connectionStatus, ConnectionStatus::connected);
    }

    template <class W>
    W* find(const char* name) const {
        return root->findChild<W*>(QString::fromLatin1(name));
    }
    // The visible widget of that name on top (sheets come after the page).
    template <class W>
    W* findShown(const char* name) const {
        W* shown = nullptr;
        for (W* w : root->findChildren<W*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(root)) shown = w;
        return shown;
    }

    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
        drain();
    }

    // Command frames the reader received from index `from` on, without head,
    // length and checksum ("04 19").
    QStringList framesFrom(qsizetype from) const {
        QStringList out;
        const auto& frames = reader->receivedFrames();
        for (qsizetype i = from; i < frames.size(); ++i)
            out.append(QString::fromLatin1(frames[i].mid(2, frames[i].size() - 3).toHex(' ').toUpper()));
        return out;
    }

    void screenshot(const QString& name) {
        drain();
        ui.screenshot(name);
    }

    static QStyleOptionSlider sliderOption(const QSlider* s) {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = s->sliderPosition();
        opt.sliderValue = s->value();
        opt.singleStep = s->singleStep();
        opt.pageStep = s->pageStep();
        opt.upsideDown = false;
        opt.state |= QStyle::State_Horizontal;
        return opt;
    }
    static QPoint pointOf(const QSlider* s, int position) {
        const QStyleOptionSlider opt = sliderOption(s);
        const QRect groove = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
        const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
        const int span = groove.width() - handle.width();
        const int x = groove.x() + QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), position, span) +
                      handle.width() / 2;
        return {x, handle.center().y()};
    }
    // Presses the thumb, moves it one position at a time to `position`,
    // calling `onStep` after each move, and releases it there.
    void drag(QSlider* s, int position, const std::function<void()>& onStep = {}) {
        ASSERT_NE(s, nullptr);
        const QStyleOptionSlider opt = sliderOption(s);
        const QPoint start = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        const int from = s->sliderPosition();
        const int step = position >= from ? 1 : -1;
        QPoint at = start;
        for (int p = from + step; p != position + step; p += step) {
            at = QPoint(start.x() + (pointOf(s, p).x() - pointOf(s, from).x()), start.y());
            QMouseEvent move(QEvent::MouseMove, at, s->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s, &move);
            if (onStep) onStep();
        }
        QTest::mouseRelease(s, Qt::LeftButton, {}, at);
        drain();
    }

    AppTestEnvironment env;
    PageHarness ui;
    QWidget* root = &ui.root();
    Navigator* navigator = &ui.navigator();
    ToastRecorder* toasts = new ToastRecorder(root->findChild<ToastOverlay*>());
    std::shared_ptr<sim::VirtualVH88> reader = env.bleCentral->addReader();
    std::shared_ptr<DeviceConnectionNotifier> link = env.container().read(deviceConnectionProvider);
};

}  // namespace stocura::testing
