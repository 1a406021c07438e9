#include "core/port/navigation_port.h"

namespace stocura {

namespace {
std::shared_ptr<NavigationPort>& slot() {
    static std::shared_ptr<NavigationPort> port = std::make_shared<NavigationPort>();
    return port;
}
}  // namespace

NavigationPort& NavigationPort::current() { return *slot(); }

void NavigationPort::install(std::shared_ptr<NavigationPort> port) {
    slot() = port ? std::move(port) : std::make_shared<NavigationPort>();
}

}  // namespace stocura
