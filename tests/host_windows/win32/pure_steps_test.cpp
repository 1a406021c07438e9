// The host's steps that need no window: data folder, geometry, text
// conversion, the console decision, the theme value.
#include <gtest/gtest.h>

#include <windows.h>

#include "console.h"
#include "data_folder.h"
#include "entry_arguments.h"
#include "system_calls.h"
#include "title_bar_theme.h"
#include "window_geometry.h"

namespace stocura::host {
namespace {

// Each row pairs an executable path with the folder expected beside it. The file name is dropped,
// along with any run of slashes or backslashes before it, and "\data" is appended with a backslash
// while the remaining separators stay as written. So "C:\apps/stocura\\/stocura.exe" gives
// "C:\apps/stocura\data", and a bare file name gives just "data".
TEST(DataFolder, IsTheDataSubfolderOfTheExecutablesFolder) {
    // Three 120-character folders make a path longer than MAX_PATH, so this row checks that such
    // paths come through whole.
    const std::wstring longFolder =
        L"C:\\" + std::wstring(120, L'a') + L"\\" + std::wstring(120, L'b') + L"\\" + std::wstring(120, L'c');
    const struct {
        std::wstring executable;
        std::wstring data;
    } rows[] = {
        {L"C:\\Program Files\\Stocura\\stocura.exe", L"C:\\Program Files\\Stocura\\data"},
        {L"C:/apps/stocura/stocura.exe", L"C:/apps/stocura\\data"},
        {L"C:\\apps/stocura\\\\/stocura.exe", L"C:\\apps/stocura\\data"},
        {L"C:\\stocura.exe", L"C:\\data"},
        {L"\\\\server\\share\\stocura.exe", L"\\\\server\\share\\data"},
        {longFolder + L"\\stocura.exe", longFolder + L"\\data"},
        {L"stocura.exe", L"data"},
    };
    for (const auto& row : rows) EXPECT_EQ(DataFolderFor(row.executable), row.data);
}

// Compares with the module path the system reports, up to the returned length; the two agree only
// when ExecutablePath returns exactly that text, neither cut short nor extended.
TEST(DataFolder, ExecutablePathIsTheWholeModulePath) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_EQ(ExecutablePath(), std::wstring(path, length));
}

// Each value is multiplied by dpi / 96 and cut toward zero. At 168 DPI, 10 becomes 17 (from 17.5),
// -10 becomes -17 rather than -18, -3 becomes -5 (from -5.25) and 1 stays 1 (from 1.75). At 72
// DPI, 11 becomes 8 (from 8.25).
TEST(WindowGeometry, ScalesByDpiAndTruncatesTowardZero) {
    const struct {
        unsigned dpi;
        int x, y, width, height;
        WindowGeometry expected;
    } rows[] = {
        {96, 10, 10, 1280, 720, {10, 10, 1280, 720}},   {120, 10, 10, 1280, 720, {12, 12, 1600, 900}},
        {144, 10, 10, 1280, 720, {15, 15, 1920, 1080}}, {168, 10, 10, 1280, 720, {17, 17, 2240, 1260}},
        {168, -10, -3, 1, 1, {-17, -5, 1, 1}},          {72, 11, 11, 11, 11, {8, 8, 8, 8}},
    };
    // The DPI is streamed into the failure message so a failing row can be told apart.
    for (const auto& row : rows)
        EXPECT_EQ(ScaleWindowGeometry(row.x, row.y, row.width, row.height, row.dpi), row.expected) << row.dpi;
}

// Any unpaired surrogate makes the whole result empty rather than replacing the bad unit, and a
// null pointer is treated like an empty string.
TEST(WideToUtf8, ConvertsValidTextAndEmptiesInvalidText) {
    const struct {
        const wchar_t* wide;
        std::string utf8;
    } rows[] = {
        {nullptr, ""},
        {L"", ""},
        {L"plain", "plain"},
        {L"\u00dcn\u00efcode",
         "\xc3\x9cn\xc3\xaf"
         "code"},
        {L"\u1019\u103c\u1014\u103a\u1019\u102c",
         "\xe1\x80\x99\xe1\x80\xbc\xe1\x80\x94\xe1\x80\xba\xe1\x80\x99\xe1\x80\xac"},
        {L"\xD83D\xDE00", "\xf0\x9f\x98\x80"},  // a surrogate pair
        {L"a\xD800"
         L"b",
         ""},              // unpaired high surrogate
        {L"a\xDC00", ""},  // unpaired low surrogate
    };
    for (const auto& row : rows) EXPECT_EQ(WideToUtf8(row.wide), row.utf8);
}

// The parent's console wins whether or not a debugger is attached; a console of its own is chosen
// only when there is no parent console and a debugger is present.
TEST(ConsoleDecision, ParentConsoleFirstOwnOnlyUnderADebugger) {
    EXPECT_EQ(DecideConsole(true, false), ConsoleChoice::ParentConsole);
    EXPECT_EQ(DecideConsole(true, true), ConsoleChoice::ParentConsole);
    EXPECT_EQ(DecideConsole(false, true), ConsoleChoice::OwnConsole);
    EXPECT_EQ(DecideConsole(false, false), ConsoleChoice::None);
}

// Wine never attaches a parent console, so the attach step runs over recorders.
struct ConsoleCalls {
    // Static members so the plain function pointers installed in systemCalls() can reach them; the
    // test resets the counters before each row.
    static inline bool attachResult = false;
    static inline bool debugger = false;
    static inline int attaches = 0, debuggerQuestions = 0, allocations = 0;
    // Checks that the attach step asks for the parent's console, then hands back the row's chosen
    // result.
    static BOOL WINAPI attach(DWORD process) {
        EXPECT_EQ(process, ATTACH_PARENT_PROCESS);
        ++attaches;
        return attachResult;
    }
    static BOOL WINAPI isDebuggerPresent() {
        ++debuggerQuestions;
        return debugger;
    }
    static BOOL WINAPI alloc() {
        ++allocations;
        return FALSE;  // so nothing is reopened in the test process
    }
};

// Swaps the attach, debugger and allocation calls for the recorders, then checks for each row both
// the choice and how many times each call was made.
TEST(ConsoleDecision, SetUpAttachesOrOpensItsOwnConsoleUnderADebugger) {
    // The whole table is copied so the real calls can be put back at the end; the loop uses only
    // EXPECT checks, so the restore is always reached.
    const SystemCalls saved = systemCalls();
    systemCalls().attachConsole = ConsoleCalls::attach;
    systemCalls().isDebuggerPresent = ConsoleCalls::isDebuggerPresent;
    systemCalls().allocConsole = ConsoleCalls::alloc;
    const struct {
        bool attach, debugger;
        ConsoleChoice choice;
        int questions, allocations;
    } rows[] = {
        {true, true, ConsoleChoice::ParentConsole, 0, 0},
        {false, true, ConsoleChoice::OwnConsole, 1, 1},
        {false, false, ConsoleChoice::None, 1, 0},
    };
    // In the first row attach succeeds, so the debugger is never asked and nothing is allocated;
    // the other two rows ask once and allocate only when a debugger is present.
    for (const auto& row : rows) {
        ConsoleCalls::attachResult = row.attach;
        ConsoleCalls::debugger = row.debugger;
        ConsoleCalls::attaches = ConsoleCalls::debuggerQuestions = ConsoleCalls::allocations = 0;
        EXPECT_EQ(SetUpConsole(), row.choice);
        EXPECT_EQ(ConsoleCalls::attaches, 1);
        EXPECT_EQ(ConsoleCalls::debuggerQuestions, row.questions);
        EXPECT_EQ(ConsoleCalls::allocations, row.allocations);
    }
    systemCalls() = saved;
}

// TitleBarThemeFor takes a read status and the value read: 0 means dark and any other value light.
// Any failed status leaves the theme unchanged, whatever the value.
TEST(TitleBarTheme, DarkOnlyForZeroAndUnchangedWhenTheReadFails) {
    EXPECT_EQ(TitleBarThemeFor(ERROR_SUCCESS, 0), TitleBarTheme::Dark);
    EXPECT_EQ(TitleBarThemeFor(ERROR_SUCCESS, 1), TitleBarTheme::Light);
    EXPECT_EQ(TitleBarThemeFor(ERROR_SUCCESS, 2), TitleBarTheme::Light);
    EXPECT_EQ(TitleBarThemeFor(ERROR_FILE_NOT_FOUND, 0), TitleBarTheme::Unchanged);
    EXPECT_EQ(TitleBarThemeFor(ERROR_UNSUPPORTED_TYPE, 0), TitleBarTheme::Unchanged);
}

}  // namespace
}  // namespace stocura::host
