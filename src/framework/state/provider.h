#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace stocura {

class ProviderContainer;

// KeepAlive: created on first read, kept for the container's life.
// AutoDispose: kept only while somebody holds the returned pointer; the next
// read after the last holder let go creates a fresh instance.
enum class Lifetime { KeepAlive, AutoDispose };

template <class T>
class Provider {
public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer&)>;

    Provider(std::string name, Factory factory, Lifetime lifetime = Lifetime::KeepAlive)
        : name_(std::move(name)), factory_(std::move(factory)), lifetime_(lifetime) {}

    const std::string& name() const { return name_; }
    Lifetime lifetime() const { return lifetime_; }

private:
    template <class, class>
    friend class ProviderFamily;
    friend class ProviderContainer;

    std::string name_;
    Factory factory_;
    Lifetime lifetime_;
    // Set for members of a family: the family's name and the member's key.
    std::string familyName_;
    std::shared_ptr<const void> key_;
};

namespace detail {
template <class K>
std::string providerKeyText(const K& key) {
    if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<K, QString>) {
        return key.toStdString();
    } else {
        return key.providerKey();  // records used as keys name themselves
    }
}
}  // namespace detail

// A family of providers, one per key (for example one holder per stock list).
template <class T, class Key>
class ProviderFamily {
public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer&, const Key&)>;

    ProviderFamily(std::string name, Factory factory, Lifetime lifetime = Lifetime::KeepAlive)
        : name_(std::move(name)), factory_(std::move(factory)), lifetime_(lifetime) {}

    Provider<T> operator()(const Key& key) const {
        auto factory = factory_;
        Provider<T> p(
            name_ + "(" + detail::providerKeyText(key) + ")",
            [factory, key](ProviderContainer& c) { return factory(c, key); }, lifetime_);
        p.familyName_ = name_;
        p.key_ = std::make_shared<const Key>(key);
        return p;
    }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    Factory factory_;
    Lifetime lifetime_;
};

class ProviderCycleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Two providers of different types share a name: a programming error that
// would otherwise hand out an object of the wrong type.
class ProviderTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The application-wide state container: shared instances created on first
// use, looked up through provider handles, replaceable by overrides.
class ProviderContainer {
public:
    ProviderContainer() = default;
    ~ProviderContainer();

    // Releases every instance (newest first); overrides stay. The running
    // application calls it when the event loop is about to end, so instances
    // holding timers, sockets or devices go while Qt still runs.
    void disposeAll();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    template <class T>
    std::shared_ptr<T> read(const Provider<T>& provider) {
        const std::type_index type(typeid(T));
        if (auto existing = lookup(provider.name(), type)) return std::static_pointer_cast<T>(existing);
        auto erased = create(provider.name(), [&]() -> std::shared_ptr<void> {
            if (auto it = overrides_.find(provider.name()); it != overrides_.end()) return it->second(*this);
            if (!provider.familyName_.empty()) {
                if (auto it = familyOverrides_.find(provider.familyName_); it != familyOverrides_.end())
                    return it->second(*this, provider.key_.get());
            }
            return provider.factory_(*this);
        });
        store(provider.name(), erased, provider.lifetime(), type);
        return std::static_pointer_cast<T>(erased);
    }

    // True when the provider has a live instance (a read would not create one).
    template <class T>
    bool exists(const Provider<T>& provider) const {
        return lookup(provider.name(), typeid(T)) != nullptr;
    }

    template <class T>
    void overrideWith(const Provider<T>& provider, typename Provider<T>::Factory factory) {
        overrides_[provider.name()] = [factory = std::move(factory)](ProviderContainer& c) -> std::shared_ptr<void> {
            return factory(c);
        };
    }

    template <class T>
    void overrideWithValue(const Provider<T>& provider, std::shared_ptr<T> value) {
        overrideWith(provider, [value](ProviderContainer&) { return value; });
    }

    template <class T, class Key>
    void overrideFamily(const ProviderFamily<T, Key>& family, typename ProviderFamily<T, Key>::Factory factory) {
        familyOverrides_[family.name()] = [factory = std::move(factory)](ProviderContainer& c,
                                                                         const void* key) -> std::shared_ptr<void> {
            return factory(c, *static_cast<const Key*>(key));
        };
    }

    // Drops the cached instance; the next read creates a new one.
    template <class T>
    void invalidate(const Provider<T>& provider) {
        drop(provider.name());
    }

    // The container the running application (or the running test) uses.
    static ProviderContainer& current();
    static bool hasCurrent();
    static void setCurrent(ProviderContainer* container);

private:
    struct Slot {
        std::shared_ptr<void> strong;
        std::weak_ptr<void> weak;
        std::type_index type = typeid(void);
    };

    std::shared_ptr<void> lookup(const std::string& name, std::type_index type) const;
    std::shared_ptr<void> create(const std::string& name, const std::function<std::shared_ptr<void>()>& make);
    void store(const std::string& name, const std::shared_ptr<void>& value, Lifetime lifetime, std::type_index type);
    void drop(const std::string& name);

    std::unordered_map<std::string, Slot> slots_;
    std::vector<std::string> creationOrder_;
    std::unordered_set<std::string> underConstruction_;
    std::unordered_map<std::string, std::function<std::shared_ptr<void>(ProviderContainer&)>> overrides_;
    std::unordered_map<std::string, std::function<std::shared_ptr<void>(ProviderContainer&, const void*)>>
        familyOverrides_;
};

// Installs a container as the current one for its lifetime (tests, start-up).
class ScopedProviderContainer {
public:
    explicit ScopedProviderContainer(ProviderContainer& container);
    ~ScopedProviderContainer();
    ScopedProviderContainer(const ScopedProviderContainer&) = delete;
    ScopedProviderContainer& operator=(const ScopedProviderContainer&) = delete;

private:
    ProviderContainer* previous_;
};

// Reads a provider from the current container.
template <class T>
std::shared_ptr<T> read(const Provider<T>& provider) {
    return ProviderContainer::current().read(provider);
}

}  // namespace stocura
