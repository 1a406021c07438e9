#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// Opens a local file, or a folder, in the application the system chooses
// for it (a spreadsheet program, the file manager). Web links go through
// LinkOpener instead.
class FileOpener : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kFileOpener;

    // True when an application took the file or folder at `path`; false
    // when there is nothing at `path`, no application takes its type or the
    // system refused.
    virtual QCoro::Task<bool> open(QString path) = 0;
};

}  // namespace stocura::plugins
