#pragma once

#include "plugins/save_file_dialog.h"

namespace stocura::plugins {

// Qt's file dialog, window-modal over the active window; the event loop keeps
// running while it is open.
class QtSaveFileDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedPath, QString filter) override;
};

}  // namespace stocura::plugins
