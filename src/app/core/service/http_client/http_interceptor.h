#pragma once

#include <qcoro/qcorotask.h>

#include "core/service/http_client/http_failure.h"
#include "core/service/http_client/http_request.h"

namespace stocura {

// A hook of the HTTP client. Each step completes by passing the request,
// reply or failure on; a step that throws ends the request with its error.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;
    virtual QCoro::Task<> onRequest(HttpRequest& request) {
        (void)request;
        co_return;
    }
    virtual QCoro::Task<> onResponse(HttpResponse& response) {
        (void)response;
        co_return;
    }
    virtual QCoro::Task<> onError(const HttpFailure& failure) {
        (void)failure;
        co_return;
    }
};

}  // namespace stocura
