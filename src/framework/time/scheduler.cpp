/*
 * Provides cancellable one-shot timers on Qt's event loop and on a hand-driven clock, and
 * repeating timers built from chained one-shot calls. Each timer shares a TimerHandle::State with
 * its handle. cancel sets cancelled and runs onCancel once, while a run sets finished and clears
 * onCancel, so a later cancel does nothing. every builds a RepeatingLoop that re-arms through the
 * scheduler's own after, so it works on either scheduler.
 */
#include "time/scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace stocura {

void TimerHandle::cancel() {
    if (!state_) return;
    // The handle lets go of its state on the first call, so a second cancel, or the destructor
    // after one, does nothing.
    auto state = std::exchange(state_, nullptr);
    if (state->cancelled || state->finished) return;
    state->cancelled = true;
    // exchange empties onCancel before calling it, so it runs at most once even if it re-enters
    // cancel.
    if (state->onCancel) std::exchange(state->onCancel, nullptr)();
}

namespace {
// One repeating timer: re-arms itself after every run. The armed callback
// owns the loop and the loop owns the handle's state, so a detached handle
// keeps repeating; cancelling the handle cancels the armed run.
struct RepeatingLoop : std::enable_shared_from_this<RepeatingLoop> {
    Scheduler* scheduler;
    Millis period;
    std::function<void()> fn;
    std::shared_ptr<TimerHandle::State> state;
    TimerHandle armed;

    RepeatingLoop(Scheduler* s, Millis p, std::function<void()> f, std::shared_ptr<TimerHandle::State> st)
        : scheduler(s), period(p), fn(std::move(f)), state(std::move(st)) {}

    void arm() {
        // The callback keeps the loop alive through shared_from_this, which needs the loop to be
        // owned by a shared_ptr, as every does.
        armed = scheduler->after(period, [self = shared_from_this()] {
            if (self->state->cancelled) return;
            self->fn();
            // Checked again because fn itself may cancel the handle; assigning the new handle to
            // armed cancels the old one, which has already finished, so that is a no-op.
            if (!self->state->cancelled) self->arm();
        });
    }
};
}  // namespace

TimerHandle Scheduler::every(Millis period, std::function<void()> fn) {
    auto state = std::make_shared<TimerHandle::State>();
    // A zero period would make the loop due again at once, forever.
    auto loop = std::make_shared<RepeatingLoop>(this, std::max(period, Millis(1)), std::move(fn), state);
    std::weak_ptr<RepeatingLoop> weak = loop;
    // Weak, because the loop owns the state, and a strong capture would make the two own each
    // other; with the loop gone there is nothing left to cancel.
    state->onCancel = [weak] {
        if (auto l = weak.lock()) l->armed.cancel();
    };
    loop->arm();
    return TimerHandle(state);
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
    // Parented to owner, so timers still pending are deleted with the scheduler.
    auto* timer = new QTimer(&impl_->owner);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The QPointer becomes null once the timer is deleted, so a cancel after that touches nothing.
    QPointer<QTimer> guard(timer);
    QObject::connect(timer, &QTimer::timeout, timer, [state, fn = std::move(fn), timer] {
        // deleteLater, not delete, because the timer is still emitting the signal that called this
        // lambda.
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
    // A negative delay is clamped to 0, which fires on the next turn of the loop.
    timer->start(std::max<Millis::rep>(0, delay.count()));
    return TimerHandle(state);
}

TimerHandle ManualScheduler::after(Millis delay, std::function<void()> fn) {
    auto state = std::make_shared<TimerHandle::State>();
    // seq_ numbers entries in the order they were scheduled and breaks ties between equal due
    // times; a negative delay counts as zero.
    entries_.push_back(Entry{now_ + std::max(delay, Millis(0)), seq_++, state, std::move(fn)});
    return TimerHandle(state);
}

void ManualScheduler::advance(Millis by) {
    const Millis target = now_ + by;
    for (;;) {
        // Pruned on every round, because a callback that just ran may have cancelled other
        // entries.
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state->cancelled; }),
            entries_.end());
        // Searched afresh on every round, because callbacks may add entries. For two entries due
        // at 10 ms with seq 3 and 1, seq 1 runs first.
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == entries_.end() || next->due > target) break;
        // Removed before it runs, so a callback that schedules or advances never meets this entry
        // again.
        Entry entry = std::move(*next);
        entries_.erase(next);
        // Time steps to each due time in turn: advancing 100 ms from 0 with entries at 30 and 70
        // lets the callbacks see now() as 30 and 70, and afterwards it is 100.
        now_ = std::max(now_, entry.due);
        entry.state->finished = true;
        entry.state->onCancel = nullptr;
        entry.fn();
    }
    now_ = target;
}

std::size_t ManualScheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.state->cancelled; }));
}

}  // namespace stocura
