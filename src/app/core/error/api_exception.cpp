/*
 * Turns any captured failure into an ApiException. An ApiException passes through as it is, and an
 * HttpFailure adds the HTTP status of its reply when it has one. Any other failure, or none at
 * all, keeps only the extracted message and code.
 */
#include "core/error/api_exception.h"

#include "core/service/http_client/http_failure.h"
#include "core/utils/error_extraction.h"

namespace stocura {

ApiException::ApiException(QString message, std::optional<int> statusCode, std::optional<QString> code)
    : message_(std::move(message)), statusCode_(statusCode), code_(std::move(code)), what_(message_.toStdString()) {}

ApiException ApiException::fromFailure(std::exception_ptr failure) {
    try {
        // A null failure skips the rethrow and goes on to the final return.
        if (failure) std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e;
    } catch (const HttpFailure& e) {
        std::optional<int> status;
        if (e.response()) status = e.response()->statusCode;
        return ApiException(Utils::extractErrMsg(failure), status, Utils::extractErrCode(failure));
    } catch (...) {
    }
    return ApiException(Utils::extractErrMsg(failure), std::nullopt, Utils::extractErrCode(failure));
}

}  // namespace stocura
