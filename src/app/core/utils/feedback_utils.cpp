/*
 * Forwards each feedback helper to FeedbackPort::current() at call time; nothing is cached, so a
 * port installed later takes effect on the next call. Error and success bars differ only in their
 * BarKind.
 */
#include "core/port/feedback_port.h"
#include "core/utils/utils.h"

namespace stocura::Utils {

void showMyToast(const QString& text) { FeedbackPort::current().showToast(text); }

void showErrorToast(const QString& text, const QObject* context) {
    FeedbackPort::current().showBar(text, FeedbackPort::BarKind::error, context);
}

void showSuccessToast(const QString& text, const QObject* context) {
    FeedbackPort::current().showBar(text, FeedbackPort::BarKind::success, context);
}

void showAppLoading() { FeedbackPort::current().showLoading(); }

void hideAppLoading() { FeedbackPort::current().hideLoading(); }

}  // namespace stocura::Utils
