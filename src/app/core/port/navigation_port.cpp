#include "core/port/navigation_port.h"

#include <utility>

namespace stocura {

namespace {
std::shared_ptr<NavigationPort>& slot() {
    static std::shared_ptr<NavigationPort> port = std::make_shared<NavigationPort>();
    return port;
}
}  // namespace

NavigationPort& NavigationPort::current() { return *slot(); }

std::shared_ptr<NavigationPort> NavigationPort::install(std::shared_ptr<NavigationPort> port) {
    return std::exchange(slot(), port ? std::move(port) : std::make_shared<NavigationPort>());
}

}  // namespace stocura
