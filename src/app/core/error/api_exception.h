#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace stocura {

// The one error type that repositories raise. Its text form is its message.
class ApiException : public std::exception {
public:
    explicit ApiException(QString message, std::optional<int> statusCode = std::nullopt,
                          std::optional<QString> code = std::nullopt);

    const QString& message() const { return message_; }
    std::optional<int> statusCode() const { return statusCode_; }
    const std::optional<QString>& code() const { return code_; }

    QString toString() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

    // Builds the exception from any failure: message from Utils::extractErrMsg,
    // the reply's status and the code from Utils::extractErrCode. An
    // ApiException is returned as it is.
    static ApiException fromFailure(std::exception_ptr failure);

private:
    QString message_;
    std::optional<int> statusCode_;
    std::optional<QString> code_;
    std::string what_;
};

}  // namespace stocura
