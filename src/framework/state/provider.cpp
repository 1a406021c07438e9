#include "state/provider.h"

#include <algorithm>

namespace stocura {

namespace {
ProviderContainer* g_current = nullptr;
}

ProviderContainer::~ProviderContainer() {
    // Newest first, so a holder goes before the services it was built on.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
        if (auto slot = slots_.find(*it); slot != slots_.end()) slot->second.strong.reset();
    }
    if (g_current == this) g_current = nullptr;
}

std::shared_ptr<void> ProviderContainer::lookup(const std::string& name) const {
    auto it = slots_.find(name);
    if (it == slots_.end()) return nullptr;
    if (it->second.strong) return it->second.strong;
    return it->second.weak.lock();
}

std::shared_ptr<void> ProviderContainer::create(const std::string& name,
                                                const std::function<std::shared_ptr<void>()>& make) {
    if (!underConstruction_.insert(name).second)
        throw ProviderCycleError("provider '" + name + "' depends on itself");
    struct Done {
        std::unordered_set<std::string>& set;
        const std::string& name;
        ~Done() { set.erase(name); }
    } done{underConstruction_, name};
    return make();
}

void ProviderContainer::store(const std::string& name, const std::shared_ptr<void>& value, Lifetime lifetime) {
    Slot& slot = slots_[name];
    if (lifetime == Lifetime::KeepAlive) {
        slot.strong = value;
    } else {
        slot.strong.reset();
        slot.weak = value;
    }
    creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), name), creationOrder_.end());
    creationOrder_.push_back(name);
}

void ProviderContainer::drop(const std::string& name) {
    slots_.erase(name);
    creationOrder_.erase(std::remove(creationOrder_.begin(), creationOrder_.end(), name), creationOrder_.end());
}

ProviderContainer& ProviderContainer::current() {
    if (!g_current) throw std::logic_error("no provider container is running");
    return *g_current;
}

bool ProviderContainer::hasCurrent() { return g_current != nullptr; }

void ProviderContainer::setCurrent(ProviderContainer* container) { g_current = container; }

ScopedProviderContainer::ScopedProviderContainer(ProviderContainer& container) : previous_(g_current) {
    g_current = &container;
}

ScopedProviderContainer::~ScopedProviderContainer() { g_current = previous_; }

}  // namespace stocura
