#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace stocura {

// Keeps a listener registered while it lives; cancelling (or destroying) it
// removes the listener. Safe when the source is gone first.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    // One subscription that ends both.
    static Subscription joined(Subscription first, Subscription second) {
        auto a = std::make_shared<Subscription>(std::move(first));
        auto b = std::make_shared<Subscription>(std::move(second));
        return Subscription([a, b] {
            a->cancel();
            b->cancel();
        });
    }

    void cancel() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A broadcast stream: every event goes to the listeners registered at the
// time it is emitted; nothing is replayed to later listeners. Once closed it
// delivers nothing more: each listener's onDone runs once and the listeners
// are released; a listener added later gets onDone at once.
template <class... Args>
class EventStream {
public:
    using Listener = std::function<void(const Args&...)>;

    EventStream() : listeners_(std::make_shared<List>()) {}
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    [[nodiscard]] Subscription listen(Listener listener, std::function<void()> onDone = {}) {
        if (listeners_->closed) {
            if (onDone) onDone();
            return {};
        }
        const auto id = ++listeners_->nextId;
        listeners_->entries.push_back({id, std::make_shared<Listener>(std::move(listener)), std::move(onDone)});
        std::weak_ptr<List> weak = listeners_;
        return Subscription([weak, id] {
            if (auto list = weak.lock()) {
                auto& e = list->entries;
                e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
            }
        });
    }

    // Delivers one event. (Named add, not emit: Qt defines emit as a macro.)
    void add(const Args&... args) {
        // Listeners may subscribe, cancel or close the stream while being
        // called: iterate a copy and skip the ones removed meanwhile.
        auto list = listeners_;
        const auto snapshot = list->entries;
        for (const auto& entry : snapshot) {
            const bool stillThere = std::any_of(list->entries.begin(), list->entries.end(),
                                                [&](const Entry& x) { return x.id == entry.id; });
            if (stillThere) (*entry.fn)(args...);
        }
    }

    // Ends the stream: every listener's onDone runs once, in the order they
    // subscribed, then none of them is held any more. Closing twice does nothing.
    void close() {
        auto list = listeners_;
        if (list->closed) return;
        list->closed = true;
        const auto ended = std::exchange(list->entries, {});
        for (const auto& entry : ended)
            if (entry.onDone) entry.onDone();
    }
    bool isClosed() const { return listeners_->closed; }

    std::size_t listenerCount() const { return listeners_->entries.size(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> fn;
        std::function<void()> onDone;
    };
    struct List {
        std::uint64_t nextId = 0;
        bool closed = false;
        std::vector<Entry> entries;
    };
    std::shared_ptr<List> listeners_;
};

}  // namespace stocura
