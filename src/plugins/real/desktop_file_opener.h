#pragma once

#include "plugins/file_opener.h"

namespace stocura::plugins {

// Hands local files and folders to the desktop's handler for their type and
// reports whether one took them: on Linux through the desktop's opener
// program and its exit status, on Windows through the shell.
class DesktopFileOpener final : public FileOpener {
public:
    QCoro::Task<bool> open(QString path) override;
};

}  // namespace stocura::plugins
