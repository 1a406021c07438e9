#pragma once

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

#include "state/provider.h"

namespace stocura {

using Millis = std::chrono::milliseconds;

// A scheduled callback. Move-only; destroying it cancels the callback unless
// it was detached, so a holder's timers die with the holder.
class TimerHandle {
public:
    struct State {
        bool cancelled = false;
        bool finished = false;
        std::function<void()> onCancel;
    };

    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    TimerHandle(TimerHandle&& other) noexcept = default;
    TimerHandle& operator=(TimerHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { cancel(); }

    void cancel();
    // Pending: scheduled, not yet run (or, for a repeating timer, not cancelled).
    bool active() const { return state_ && !state_->cancelled && !state_->finished; }
    // Lets the callback run even after this handle is gone.
    void detach() { state_.reset(); }

private:
    std::shared_ptr<State> state_;
};

// The clock and timers of the application. The real one runs on Qt's event
// loop; tests use ManualScheduler and move time by hand.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Monotonic time since an arbitrary start.
    virtual Millis now() const = 0;
    // Runs fn once after delay (0: on the next turn of the loop).
    [[nodiscard]] virtual TimerHandle after(Millis delay, std::function<void()> fn) = 0;
    // Runs fn every period (at least 1 ms) until cancelled; a detached handle
    // keeps it running for the scheduler's life.
    [[nodiscard]] TimerHandle every(Millis period, std::function<void()> fn);

    struct SleepAwaiter {
        Scheduler* scheduler;
        Millis delay;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            scheduler->after(delay, [handle] { handle.resume(); }).detach();
        }
        void await_resume() const noexcept {}
    };
    // co_await scheduler.sleep(500ms);
    SleepAwaiter sleep(Millis delay) { return SleepAwaiter{this, delay}; }
};

// Scheduler on Qt timers.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    Millis now() const override;
    TimerHandle after(Millis delay, std::function<void()> fn) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Scheduler whose time only moves when a test says so.
class ManualScheduler final : public Scheduler {
public:
    Millis now() const override { return now_; }
    TimerHandle after(Millis delay, std::function<void()> fn) override;

    // Moves time forward, running every callback that falls due, in order of
    // due time (callbacks scheduled meanwhile run too when they fall due).
    void advance(Millis by);
    // Runs what is due now without moving time.
    void runDue() { advance(Millis(0)); }
    std::size_t pendingCount() const;

private:
    struct Entry {
        Millis due;
        std::uint64_t seq;
        std::shared_ptr<TimerHandle::State> state;
        std::function<void()> fn;
    };
    Millis now_{0};
    std::uint64_t seq_ = 0;
    std::vector<Entry> entries_;
};

inline const Provider<Scheduler> schedulerProvider{
    "scheduler", [](ProviderContainer&) -> std::shared_ptr<Scheduler> { return std::make_shared<QtScheduler>(); }};

}  // namespace stocura
