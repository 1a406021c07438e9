#pragma once

#include <QString>

#include <exception>
#include <optional>

#include "core/service/http_client/http_response.h"

namespace stocura::Utils {

// The user-facing text of any failure; never fails.
QString extractErrMsg(std::exception_ptr failure);
// The service's machine error code of any failure, or none; never fails.
std::optional<QString> extractErrCode(std::exception_ptr failure);

// The message of a reply body: the envelope's response.message when that is a
// text, else the body's own message when that is a text; none otherwise.
std::optional<QString> bodyMessage(const json::Json& object);
// The same lookup for the code.
std::optional<QString> bodyCode(const json::Json& object);

inline const QString kNoConnection = QStringLiteral("No internet connection. Please check your network settings.");
inline const QString kTimeout = QStringLiteral("Connection timeout. Please check your internet connection.");
inline const QString kRequestFailed = QStringLiteral("Request failed");
inline const QString kNoPermission = QStringLiteral("You do not have permission (403).");

}  // namespace stocura::Utils
