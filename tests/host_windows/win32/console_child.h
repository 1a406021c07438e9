#pragma once

namespace stocura::host {

// The argument that makes the test program run as the console test's child.
inline constexpr const wchar_t* kConsoleChildArgument = L"--console-child";
int RunConsoleChild();

}  // namespace stocura::host
