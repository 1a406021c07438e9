/*
 * Runs the Google Test suite, unless the first wide command-line argument equals
 * kConsoleChildArgument; in that case the process runs RunConsoleChild and returns its result
 * instead.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

#include "console_child.h"

int main(int argc, char** argv) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool child = arguments && count > 1 && std::wcscmp(arguments[1], stocura::host::kConsoleChildArgument) == 0;
    LocalFree(arguments);
    if (child) return stocura::host::RunConsoleChild();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
