#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <optional>
#include <vector>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// The system's "Open" dialog for files to upload.
class FilePicker : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kFilePicker;

    struct PickedFile {
        QString name;  // the file name alone
        QString path;  // full path on disk
        bool operator==(const PickedFile&) const = default;
    };

    // Offers the files whose extension is one of `extensions` ("csv", case
    // ignored); one file unless `allowMultiple`. The chosen files, or none
    // when the user cancelled. Nothing is read here.
    virtual QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(QString title, QStringList extensions,
                                                                          bool allowMultiple) = 0;
};

}  // namespace stocura::plugins
