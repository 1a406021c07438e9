#pragma once

namespace stocura::host {

enum class ConsoleChoice { ParentConsole, OwnConsole, None };

// Started from a console: its output goes there. Otherwise a console of its
// own only under a debugger; from the desktop, none.
ConsoleChoice DecideConsole(bool attachedToParentConsole, bool debuggerPresent);

// Attaches to the parent's console, or opens one under a debugger.
ConsoleChoice SetUpConsole();

// Gives the process a console of its own and routes standard output and
// standard error to it.
void OpenDebugConsole();

}  // namespace stocura::host
