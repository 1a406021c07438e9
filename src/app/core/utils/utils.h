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

// Opens a link in another application, the first rule that matches:
// - "tel:": asks the link opener; when it can, opens it in the platform's
//   default mode without waiting, else tries it in an external application
//   and waits; failures are swallowed.
// - "mailto:": opens the link as given in the default mode, without asking
//   or waiting.
// - else a web address: "www." links get "http://" and links that do not
//   start with "http" get "https://" in front; only http and https links with
//   a host are opened (in an external application, when the opener says it
//   can), any other scheme is refused without a word. A link that is not a
//   valid address throws std::invalid_argument.
// An open that is not waited for reports its failure to the uncaught-error
// handler.
QCoro::Task<> launchURL(QString link);

}  // namespace Utils
}  // namespace stocura
