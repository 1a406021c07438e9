#pragma once

#include "plugins/file_opener.h"

namespace stocura::plugins {

// Hands local files and folders to the desktop's handler for their type.
class DesktopFileOpener final : public FileOpener {
public:
    QCoro::Task<bool> open(QString path) override;
};

}  // namespace stocura::plugins
