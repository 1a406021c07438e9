#pragma once

#include <windows.h>

namespace stocura::host {

// The system calls whose effect a test cannot observe under every system
// (the title bar attribute, the console): tests put recorders in their place.
struct SystemCalls {
    HRESULT(WINAPI* setWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
    BOOL(WINAPI* attachConsole)(DWORD processId);
    BOOL(WINAPI* allocConsole)();
    BOOL(WINAPI* isDebuggerPresent)();
};

// The calls in use; the real ones unless a test replaced them.
SystemCalls& systemCalls();

}  // namespace stocura::host
