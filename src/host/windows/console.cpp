/*
 * Chooses the Windows console. SetUpConsole tries the parent's console first and asks about a
 * debugger only when that fails. It leaves the decision to DecideConsole, and a run under a
 * debugger without a parent console gets its own console through OpenDebugConsole.
 */
#include "console.h"

#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

#include "engine/stocura_embedding.h"
#include "system_calls.h"

namespace stocura::host {

ConsoleChoice DecideConsole(bool attachedToParentConsole, bool debuggerPresent) {
    if (attachedToParentConsole) return ConsoleChoice::ParentConsole;
    return debuggerPresent ? ConsoleChoice::OwnConsole : ConsoleChoice::None;
}

ConsoleChoice SetUpConsole() {
    SystemCalls& calls = systemCalls();
    const bool attached = calls.attachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    // The debugger is asked only when there is no parent console.
    const ConsoleChoice choice = DecideConsole(attached, !attached && calls.isDebuggerPresent() != FALSE);
    if (choice == ConsoleChoice::OwnConsole) OpenDebugConsole();
    return choice;
}

void OpenDebugConsole() {
    // Without a new console the standard streams are left as they are.
    if (!systemCalls().allocConsole()) return;
    FILE* unused = nullptr;
    // When reopening on the console fails, the C descriptor of stdout is duplicated onto the given
    // descriptor instead.
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    // With the C files reopened, the C++ standard streams are synchronised with them again, and
    // StocuraResyncOutputStreams is called afterwards.
    std::ios::sync_with_stdio();
    StocuraResyncOutputStreams();
}

}  // namespace stocura::host
