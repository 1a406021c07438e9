#include "core/session/user_scope.h"

#include <algorithm>

namespace stocura {

void UserScope::resetAll() {
    std::erase_if(members_, [](const Member& m) { return m.holder.expired(); });
    // A reset may publish to listeners that create (and so join) further
    // holders: walk a copy, keeping each member alive while it resets.
    const std::vector<Member> members = members_;
    for (const Member& member : members)
        if (const auto holder = member.holder.lock()) member.reset(holder.get());
}

std::size_t UserScope::memberCount() const {
    return static_cast<std::size_t>(
        std::count_if(members_.begin(), members_.end(), [](const Member& m) { return !m.holder.expired(); }));
}

const Provider<UserScope> userScopeProvider{"userScope",
                                            [](ProviderContainer&) { return std::make_shared<UserScope>(); }};

}  // namespace stocura
