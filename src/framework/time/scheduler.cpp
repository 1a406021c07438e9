#include "time/scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace stocura {

void TimerHandle::cancel() {
    if (!state_) return;
    auto state = std::exchange(state_, nullptr);
    if (state->cancelled || state->finished) return;
    state->cancelled = true;
    if (state->onCancel) std::exchange(state->onCancel, nullptr)();
}

TimerHandle Scheduler::every(Millis period, std::function<void()> fn) {
    auto outer = std::make_shared<TimerHandle::State>();
    struct Loop {
        Scheduler* scheduler;
        Millis period;
        std::function<void()> fn;
        std::weak_ptr<TimerHandle::State> outer;
        TimerHandle inner;
    };
    auto loop = std::make_shared<Loop>(Loop{this, period, std::move(fn), outer, {}});
    // The loop re-arms itself after every run; cancelling the outer handle
    // cancels the armed inner timer and breaks the cycle.
    auto arm = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weakArm = arm;
    *arm = [loop, weakArm] {
        loop->inner = loop->scheduler->after(loop->period, [loop, weakArm] {
            auto state = loop->outer.lock();
            if (!state || state->cancelled) return;
            loop->fn();
            if (auto again = weakArm.lock(); again && !state->cancelled) (*again)();
        });
    };
    outer->onCancel = [loop, arm]() mutable {
        loop->inner.cancel();
        arm.reset();
    };
    (*arm)();
    return TimerHandle(outer);
}

struct QtScheduler::Impl {
    QElapsedTimer clock;
    QObject owner;
};

QtScheduler::QtScheduler() : impl_(std::make_unique<Impl>()) { impl_->clock.start(); }
QtScheduler::~QtScheduler() = default;

Millis QtScheduler::now() const { return Millis(impl_->clock.elapsed()); }

TimerHandle QtScheduler::after(Millis delay, std::function<void()> fn) {
    auto state = std::make_shared<TimerHandle::State>();
    auto* timer = new QTimer(&impl_->owner);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QPointer<QTimer> guard(timer);
    QObject::connect(timer, &QTimer::timeout, timer, [state, fn = std::move(fn), timer] {
        timer->deleteLater();
        if (state->cancelled || state->finished) return;
        state->finished = true;
        state->onCancel = nullptr;
        fn();
    });
    state->onCancel = [guard] {
        if (!guard) return;
        guard->stop();
        guard->deleteLater();
    };
    timer->start(std::max<Millis::rep>(0, delay.count()));
    return TimerHandle(state);
}

TimerHandle ManualScheduler::after(Millis delay, std::function<void()> fn) {
    auto state = std::make_shared<TimerHandle::State>();
    entries_.push_back(Entry{now_ + std::max(delay, Millis(0)), seq_++, state, std::move(fn)});
    return TimerHandle(state);
}

void ManualScheduler::advance(Millis by) {
    const Millis target = now_ + by;
    for (;;) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return e.state->cancelled; }),
                       entries_.end());
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == entries_.end() || next->due > target) break;
        Entry entry = std::move(*next);
        entries_.erase(next);
        now_ = std::max(now_, entry.due);
        entry.state->finished = true;
        entry.state->onCancel = nullptr;
        entry.fn();
    }
    now_ = target;
}

std::size_t ManualScheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.state->cancelled; }));
}

}  // namespace stocura
