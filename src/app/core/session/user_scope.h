#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "state/provider.h"

namespace stocura {

// The holders that keep the signed-in user's data. Sign-out, a confirmed
// account deletion and the session expiry's OK put every member back to its
// initial state through resetAll(), so the next user never sees the previous
// user's data, not even when their own load fails. A member's reset must
// also drop the replies of requests started before it.
//
// A holder joins where its provider creates it, in one line:
//   return joinUserScope(c, std::make_shared<HomeNotifier>(...));        // calls reset()
//   return joinUserScope(c, holder, [](CurrentScanId& id) { id.set(std::nullopt); });
// Members are not kept alive by the scope; family members join one by one.
class UserScope {
public:
    template <class Holder>
    void join(const std::shared_ptr<Holder>& holder, std::function<void(Holder&)> reset) {
        members_.push_back({holder, [reset = std::move(reset)](void* h) { reset(*static_cast<Holder*>(h)); }});
    }

    // Resets every member still alive, in the order they joined.
    void resetAll();
    // Members still alive.
    std::size_t memberCount() const;

private:
    struct Member {
        std::weak_ptr<void> holder;
        std::function<void(void*)> reset;
    };
    std::vector<Member> members_;
};

extern const Provider<UserScope> userScopeProvider;

// Joins the holder to the container's user scope with its reset() and hands
// it back, for use inside a provider's factory.
template <class Holder>
std::shared_ptr<Holder> joinUserScope(ProviderContainer& container, std::shared_ptr<Holder> holder) {
    container.read(userScopeProvider)->join<Holder>(holder, [](Holder& h) { h.reset(); });
    return holder;
}

template <class Holder, class Reset>
std::shared_ptr<Holder> joinUserScope(ProviderContainer& container, std::shared_ptr<Holder> holder, Reset reset) {
    container.read(userScopeProvider)->join<Holder>(holder, std::function<void(Holder&)>(std::move(reset)));
    return holder;
}

}  // namespace stocura
