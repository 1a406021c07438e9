#pragma once

#include <QRgb>
#include <QString>

#include <qcoro/qcorotask.h>

class QObject;

namespace stocura {

// Shared helpers that screens call without an instance. A namespace, so that
// each group of helpers lives in its own file.
namespace Utils {

// Feedback, through the installed FeedbackPort (core/port/feedback_port.h):
// all of them do nothing before the UI layer exists.

// A dark toast near the bottom for 2.5 s; takes no input and stays across
// page changes.
void showMyToast(const QString& text);
// A bar at the bottom of the page of `context` (a widget of that page),
// white on red or on green.
void showErrorToast(const QString& text, const QObject* context);
void showSuccessToast(const QString& text, const QObject* context);
// The application-wide blocking loading overlay; every call adds one more.
void showAppLoading();
// Closes every loading overlay now open; toasts stay. Any navigation closes
// them too.
void hideAppLoading();

inline constexpr QRgb kErrorBarColor = 0xFFD32F2F;
inline constexpr QRgb kSuccessBarColor = 0xFF388E3C;

// Opens a web address in the browser. "www." links get "http://" and links
// that do not start with "http" get "https://" in front. Only http and https
// links with a host are opened; any other scheme (tel:, mailto:, file:,
// custom handlers) is refused without a word, since links come from server
// data. A link that is not a valid address throws std::invalid_argument.
QCoro::Task<> launchURL(QString link);

}  // namespace Utils
}  // namespace stocura
