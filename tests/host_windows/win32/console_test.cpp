// OpenDebugConsole for real: a child copy of this program (started without a
// console) opens its console, prints a line and reads it back from the
// console's buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console.h"
#include "console_child.h"
#include "win32_test_support.h"

namespace stocura::host {

int RunConsoleChild() {
    if (GetConsoleWindow()) return 2;  // started with a console: nothing to prove
    OpenDebugConsole();
    std::printf("line after the console opened\n");
    std::fflush(stdout);
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return 3;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwCursorPosition.Y + 1);
    std::wstring text(cells, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), cells, COORD{0, 0}, &read);
    CloseHandle(console);
    return text.find(L"line after the console opened") != std::wstring::npos ? 0 : 4;
}

namespace {

TEST(DebugConsole, OpensAConsoleThatTheOutputReaches) {
    win32_test::TestProject project;  // the child logs the streams' re-synchronisation here
    wchar_t self[4096];
    GetModuleFileNameW(nullptr, self, 4096);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + kConsoleChildArgument;
    // No console, but standard handles (on NUL): Wine's C runtime cannot
    // reopen a standard stream that was never open, as Windows' can.
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                             OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(nul);
    ASSERT_TRUE(started);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(project.count("streams resynced"), 1);
}

}  // namespace
}  // namespace stocura::host
