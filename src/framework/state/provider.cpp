/*
 * Keeps the cached instances behind provider names, and the process-wide current container. The
 * header's read template calls lookup first. On a miss it runs the override or factory inside
 * create, which guards against cycles, then hands the result to store. store records it as a
 * strong or a weak reference and moves its name to the end of creationOrder_. disposeAll walks
 * that list from the end, and ScopedProviderContainer saves and restores the current pointer
 * around its own lifetime.
 */
#include "state/provider.h"

#include <algorithm>

namespace stocura {

namespace {
// The pointer current() hands out, set by setCurrent and ScopedProviderContainer; the destructor
// clears it only while it still points at the dying container.
ProviderContainer* g_current = nullptr;
}

ProviderContainer::~ProviderContainer() {
    disposeAll();
    if (g_current == this) g_current = nullptr;
}

void ProviderContainer::disposeAll() {
    // Newest first, so a holder goes before the services it was built on. An
    // instance is released outside the bookkeeping: its destructor may still
    // read (or even create) other providers.
    while (!creationOrder_.empty()) {
        const std::string name = std::move(creationOrder_.back());
        creationOrder_.pop_back();
        auto slot = slots_.find(name);
        // Skips a name whose slot is already gone.
        if (slot == slots_.end()) continue;
        std::shared_ptr<void> value = std::move(slot->second.strong);
        slots_.erase(slot);
        value.reset();
    }
}

std::shared_ptr<void> ProviderContainer::lookup(const std::string& name, std::type_index type) const {
    auto it = slots_.find(name);
    if (it == slots_.end()) return nullptr;
    // A KeepAlive slot answers from strong; an AutoDispose slot answers only while some holder
    // keeps the instance alive, and otherwise yields null so that read builds a fresh one.
    std::shared_ptr<void> value = it->second.strong ? it->second.strong : it->second.weak.lock();
    // The type is checked only against a live instance, so store may later refill an expired slot
    // under another type.
    if (value && it->second.type != type)
        throw ProviderTypeError("provider '" + name + "' is read as two different types");
    return value;
}

std::shared_ptr<void> ProviderContainer::create(const std::string& name,
                                                const std::function<std::shared_ptr<void>()>& make) {
    // insert fails when the name is already being built, meaning a factory read its own provider
    // directly or through others; Done removes the name again even when make throws.
    if (!underConstruction_.insert(name).second) throw ProviderCycleError("provider '" + name + "' depends on itself");
    struct Done {
        std::unordered_set<std::string>& set;
        const std::string& name;
        ~Done() { set.erase(name); }
    } done{underConstruction_, name};
    return make();
}

void ProviderContainer::store(const std::string& name, const std::shared_ptr<void>& value, Lifetime lifetime,
                              std::type_index type) {
    // operator[] creates the slot on first store; an existing slot is overwritten, its type
    // included.
    Slot& slot = slots_[name];
    slot.type = type;
    if (lifetime == Lifetime::KeepAlive) {
        slot.strong = value;
    } else {
        slot.strong.reset();
        slot.weak = value;
    }
    // Removing the earlier entry keeps each name in creationOrder_ once, at the place of its
    // newest creation.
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

// Remembers what was current before, and the destructor puts exactly that back, so nested scopes
// unwind correctly when they end in reverse order.
ScopedProviderContainer::ScopedProviderContainer(ProviderContainer& container) : previous_(g_current) {
    g_current = &container;
}

ScopedProviderContainer::~ScopedProviderContainer() { g_current = previous_; }

}  // namespace stocura
