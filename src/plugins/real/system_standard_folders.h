#pragma once

#include "plugins/standard_folders.h"

namespace stocura::plugins {

// The folders Qt knows for this user and application.
class SystemStandardFolders final : public StandardFolders {
public:
    QCoro::Task<std::optional<QString>> downloads() override;
    QCoro::Task<QString> documents() override;
    QCoro::Task<QString> applicationSupport() override;
    QCoro::Task<QString> temporary() override;
};

}  // namespace stocura::plugins
