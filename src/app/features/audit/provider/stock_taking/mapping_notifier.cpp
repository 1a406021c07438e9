/*
 * Sends a column mapping for one stock taking and records the outcome. submit publishes loading
 * while keeping the previous result. It then awaits the call and publishes either the error text
 * with the old result, or the new reply.
 */
#include "features/audit/provider/stock_taking/mapping_notifier.h"

#include "async/attempt.h"
#include "core/utils/error_extraction.h"

namespace stocura::stock_taking {

MappingNotifier::MappingNotifier(std::function<std::shared_ptr<ApiService>()> api)
    : StateNotifier(MappingState{}), apiSource_(std::move(api)) {}

QCoro::Task<std::optional<MapResponse>> MappingNotifier::submit(MapRequest request, int stockTakingId) {
    setState(MappingState{true, std::nullopt, state().result});
    std::exception_ptr failure;
    std::optional<MapResponse> reply;
    try {
        // The source is only called while api_ is empty; a call that throws leaves api_ empty and
        // is reported as a failure.
        if (!api_) api_ = apiSource_();
        const auto api = api_;
        auto call = api->mapStockTaking<MapResponse>(stockTakingId, request);
        reply = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        setState(MappingState{false, Utils::extractErrMsg(failure), state().result});
        co_return std::nullopt;
    }
    setState(MappingState{false, std::nullopt, reply});
    co_return reply;
}

}  // namespace stocura::stock_taking
