#pragma once

#include <QUrl>

#include <qcoro/qcorotask.h>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// Opens links in other applications (browser, mail, dialler).
class LinkOpener : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kLinkOpener;

    enum class LaunchMode { PlatformDefault, ExternalApplication };

    // Whether some application on this system can open the link.
    virtual QCoro::Task<bool> canOpen(const QUrl& url) = 0;
    // True when the link was handed to an application.
    virtual QCoro::Task<bool> open(const QUrl& url, LaunchMode mode) = 0;
};

}  // namespace stocura::plugins
