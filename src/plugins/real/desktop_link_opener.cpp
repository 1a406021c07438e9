#include "desktop_link_opener.h"

#include <QDesktopServices>

namespace stocura::plugins {

QCoro::Task<bool> DesktopLinkOpener::canOpen(const QUrl& url) {
    // The desktop cannot be asked beforehand; a valid link with a scheme is
    // taken as openable and open() reports what really happened.
    co_return url.isValid() && !url.scheme().isEmpty();
}

QCoro::Task<bool> DesktopLinkOpener::open(const QUrl& url, LaunchMode) { co_return QDesktopServices::openUrl(url); }

}  // namespace stocura::plugins
