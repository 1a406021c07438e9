#pragma once

#include <memory>

namespace stocura {

// Whether the object a coroutine works for still exists. The coroutine takes
// a watch before its first co_await and checks it after every one: the watch
// expires when the owner is destroyed (or ends the token when it is disposed
// before that), and the coroutine returns without touching it. A watch keeps
// nothing alive. For pages, StillShown (detached.h) plays the same part.
class AliveToken {
public:
    class Watch {
    public:
        bool expired() const { return token_.expired(); }

    private:
        friend class AliveToken;
        explicit Watch(std::weak_ptr<void> token) : token_(std::move(token)) {}
        std::weak_ptr<void> token_;
    };

    AliveToken() = default;
    AliveToken(const AliveToken&) = delete;
    AliveToken& operator=(const AliveToken&) = delete;

    Watch watch() const { return Watch(token_); }
    // Expires every watch now.
    void end() { token_.reset(); }

private:
    std::shared_ptr<void> token_ = std::make_shared<char>(0);
};

}  // namespace stocura
