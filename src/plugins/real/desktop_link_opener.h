#pragma once

#include "plugins/link_opener.h"

namespace stocura::plugins {

// Links go to the desktop's handler for their scheme. A desktop has no
// in-application browser, so both launch modes open the external one.
class DesktopLinkOpener final : public LinkOpener {
public:
    QCoro::Task<bool> canOpen(const QUrl& url) override;
    QCoro::Task<bool> open(const QUrl& url, LaunchMode mode) override;
};

}  // namespace stocura::plugins
