#include "core/port/feedback_port.h"

#include <utility>

namespace stocura {

namespace {
std::shared_ptr<FeedbackPort>& slot() {
    static std::shared_ptr<FeedbackPort> port = std::make_shared<FeedbackPort>();
    return port;
}
}  // namespace

FeedbackPort& FeedbackPort::current() { return *slot(); }

std::shared_ptr<FeedbackPort> FeedbackPort::install(std::shared_ptr<FeedbackPort> port) {
    return std::exchange(slot(), port ? std::move(port) : std::make_shared<FeedbackPort>());
}

}  // namespace stocura
