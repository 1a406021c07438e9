#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>
#include <stdexcept>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

class StandardFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user folders files are written to. The folders need not exist
// yet; callers create them. A lookup that fails raises StandardFolderError.
class StandardFolders : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kStandardFolders;

    // The user's downloads folder, when the system has one.
    virtual QCoro::Task<std::optional<QString>> downloads() = 0;
    // The application's documents folder.
    virtual QCoro::Task<QString> documents() = 0;
    // The application's support folder (its private data).
    virtual QCoro::Task<QString> applicationSupport() = 0;
    virtual QCoro::Task<QString> temporary() = 0;
};

}  // namespace stocura::plugins
