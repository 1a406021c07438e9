/*
 * Holds one process-wide animation switch, on by default, in a function-local static.
 */
#include "core/widget/motion.h"

namespace stocura {

namespace {
bool& enabledFlag() {
    static bool enabled = true;
    return enabled;
}
}  // namespace

bool animationsEnabled() { return enabledFlag(); }
void setAnimationsEnabled(bool enabled) { enabledFlag() = enabled; }

}  // namespace stocura
