#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace stocura::engine {

// Base of every platform service the host registers. Each service interface
// names its registration key in a static member kPluginKey.
class Plugin {
public:
    virtual ~Plugin() = default;
};

class MissingPluginError : public std::runtime_error {
public:
    explicit MissingPluginError(const std::string& key)
        : std::runtime_error("No implementation found for plug-in '" + key + "'") {}
};

class PluginRegistry;

// What the host hands a plug-in's registration function: the place under one key.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry& registry, std::string key) : registry_(registry), key_(std::move(key)) {}
    void publish(std::shared_ptr<Plugin> implementation);
    const std::string& key() const { return key_; }

private:
    PluginRegistry& registry_;
    std::string key_;
};

// The plug-ins of one engine, keyed by name. The application reaches every
// platform service through it.
class PluginRegistry {
public:
    PluginRegistrar registrarFor(const std::string& key) { return PluginRegistrar(*this, key); }

    void set(const std::string& key, std::shared_ptr<Plugin> implementation) {
        plugins_[key] = std::move(implementation);
    }

    template <class I>
    void set(std::shared_ptr<I> implementation) {
        set(I::kPluginKey, std::static_pointer_cast<Plugin>(std::move(implementation)));
    }

    bool has(const std::string& key) const { return plugins_.count(key) != 0; }

    // The service registered under the interface's key; fails when none is
    // registered or the registered one does not implement the interface.
    template <class I>
    std::shared_ptr<I> get() const {
        auto it = plugins_.find(I::kPluginKey);
        if (it == plugins_.end()) throw MissingPluginError(I::kPluginKey);
        auto typed = std::dynamic_pointer_cast<I>(it->second);
        if (!typed) throw MissingPluginError(I::kPluginKey);
        return typed;
    }

    std::size_t size() const { return plugins_.size(); }

    // The registered keys, sorted.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& entry : plugins_) out.push_back(entry.first);
        return out;
    }

private:
    std::map<std::string, std::shared_ptr<Plugin>> plugins_;
};

inline void PluginRegistrar::publish(std::shared_ptr<Plugin> implementation) {
    registry_.set(key_, std::move(implementation));
}

}  // namespace stocura::engine
