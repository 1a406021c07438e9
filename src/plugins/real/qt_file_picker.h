#pragma once

#include "plugins/file_picker.h"

namespace stocura::plugins {

// Qt's file dialog, window-modal over the active window and opened with
// open(), so the event loop keeps running (no nested loop) while it shows.
class QtFilePicker final : public FilePicker {
public:
    QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(QString title, QStringList extensions,
                                                                  bool allowMultiple) override;
};

}  // namespace stocura::plugins
