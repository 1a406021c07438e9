#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// The system's "Save as" dialog: the user picks where a file goes.
class SaveFileDialog : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kSaveFileDialog;

    // Opens on `suggestedPath` (folder and file name); `filter` limits the
    // offered types ("Excel workbook (*.xlsx)"). The chosen path, or none
    // when the user cancelled. Nothing is written here.
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedPath,
                                                               QString filter) = 0;
};

}  // namespace stocura::plugins
