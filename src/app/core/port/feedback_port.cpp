/*
 * Keeps the single process-wide FeedbackPort in a function-local static that starts as the
 * do-nothing base class. install puts the base class in place of null, so current() always has a
 * port to return.
 */
#include "core/port/feedback_port.h"

#include <utility>

namespace stocura {

namespace {
std::shared_ptr<FeedbackPort>& feedbackSlot() {
    static std::shared_ptr<FeedbackPort> port = std::make_shared<FeedbackPort>();
    return port;
}
}  // namespace

FeedbackPort& FeedbackPort::current() { return *feedbackSlot(); }

std::shared_ptr<FeedbackPort> FeedbackPort::install(std::shared_ptr<FeedbackPort> port) {
    return std::exchange(feedbackSlot(), port ? std::move(port) : std::make_shared<FeedbackPort>());
}

}  // namespace stocura
