#pragma once

#include <QString>

#include <stdexcept>

namespace stocura {

// A failure the application raises itself with a message. Its text form is
// "Exception: " followed by the message, which is what toasts and error
// lines that append it show.
class AppException : public std::runtime_error {
public:
    explicit AppException(const QString& message);

    const QString& message() const { return message_; }
    QString toString() const { return QString::fromUtf8(what()); }

private:
    QString message_;
};

}  // namespace stocura
