/*
 * Keeps the single process-wide NavigationPort in a function-local static that starts as the
 * do-nothing base class. install puts the base class in place of null, so the slot is never empty
 * and current() can always dereference it.
 */
#include "core/port/navigation_port.h"

#include <utility>

namespace stocura {

namespace {
std::shared_ptr<NavigationPort>& navigationSlot() {
    static std::shared_ptr<NavigationPort> port = std::make_shared<NavigationPort>();
    return port;
}
}  // namespace

NavigationPort& NavigationPort::current() { return *navigationSlot(); }

std::shared_ptr<NavigationPort> NavigationPort::install(std::shared_ptr<NavigationPort> port) {
    return std::exchange(navigationSlot(), port ? std::move(port) : std::make_shared<NavigationPort>());
}

}  // namespace stocura
