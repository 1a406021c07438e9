/*
 * Holds the real system calls in one static table that tests can overwrite.
 */
#include "system_calls.h"

#include <dwmapi.h>

namespace stocura::host {

SystemCalls& systemCalls() {
    static SystemCalls calls{&DwmSetWindowAttribute, &AttachConsole, &AllocConsole, &IsDebuggerPresent};
    return calls;
}

}  // namespace stocura::host
