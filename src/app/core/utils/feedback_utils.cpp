#include "core/utils/utils.h"

#include <QColor>

#include "core/widget/snack_bar_host.h"
#include "core/widget/toast_overlay.h"

namespace stocura::Utils {

void showMyToast(const QString& text) {
    if (ToastOverlay* overlay = ToastOverlay::global()) overlay->showToast(text);
}

void showErrorToast(const QString& text, const QWidget* context) {
    if (SnackBarHost* host = SnackBarHost::of(context)) host->showSnackBar(text, QColor::fromRgba(kErrorBarColor));
}

void showSuccessToast(const QString& text, const QWidget* context) {
    if (SnackBarHost* host = SnackBarHost::of(context)) host->showSnackBar(text, QColor::fromRgba(kSuccessBarColor));
}

void showAppLoading() {
    if (ToastOverlay* overlay = ToastOverlay::global()) overlay->showLoading();
}

void hideAppLoading() {
    if (ToastOverlay* overlay = ToastOverlay::global()) overlay->dismissAllLoading();
}

}  // namespace stocura::Utils
