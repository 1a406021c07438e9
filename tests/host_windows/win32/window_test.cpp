// Real windows over the stand-in engine: class registration, the child view
// kept filling the client area and focused, DPI changes, the engine's first
// look at every message, fonts, showing after the first frame, the title bar
// theme from the registry.
#include <gtest/gtest.h>

#include <memory>

#include "engine_window.h"
#include "system_calls.h"
#include "win32_test_support.h"
#include "win32_window.h"

namespace stocura::host {
namespace {

using win32_test::PumpFor;
using win32_test::PumpUntil;
using win32_test::ScopedEnvironment;
using win32_test::TestProject;

// Asks the system whether the class named Win32Window::kWindowClassName is registered for this
// module; the class tests use it to see when registration starts and ends.
bool ClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kWindowClassName, &info) != FALSE;
}

// Gives the child's window rectangle in the parent's client coordinates: MapWindowPoints converts
// both corners of the screen rectangle, read as two POINTs, so the result can be compared with
// GetClientRect.
RECT ChildRectInParent(HWND child, HWND parent) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Win32WindowClass, RegisteredOnceForTwoWindowsAndUnregisteredWhenBothAreGone) {
    // The class must not be registered when the test starts, so no other Win32Window may still be
    // alive in the process at that point.
    ASSERT_FALSE(ClassRegistered());
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    ASSERT_TRUE(first->OpenWindow(L"first", {10, 10}, {300, 200}));
    EXPECT_TRUE(ClassRegistered());
    ASSERT_TRUE(second->OpenWindow(L"second", {20, 20}, {300, 200}));
    // Opening again replaces this object's earlier window.
    HWND before = first->WindowHandle();
    ASSERT_TRUE(first->OpenWindow(L"first again", {10, 10}, {300, 200}));
    EXPECT_FALSE(IsWindow(before));

    first.reset();
    EXPECT_TRUE(ClassRegistered()) << "the second object still lives";
    HWND secondWindow = second->WindowHandle();
    second.reset();
    EXPECT_FALSE(IsWindow(secondWindow));
    EXPECT_FALSE(ClassRegistered());
}

TEST(Win32WindowClass, StartsHiddenAtTheGivenPlaceAndRevealShowsIt) {
    Win32Window window;
    ASSERT_TRUE(window.OpenWindow(L"hidden", {10, 10}, {640, 400}));
    // Wine reports 96 DPI: no scaling.
    RECT rect{};
    GetWindowRect(window.WindowHandle(), &rect);
    // At 96 DPI the given size is the outer window size: the origin 10,10 plus 640x400 gives right
    // 650 and bottom 410.
    EXPECT_TRUE(SameRect(rect, RECT{10, 10, 650, 410}));
    EXPECT_FALSE(IsWindowVisible(window.WindowHandle()));
    // The test expects Reveal to return false on the first call, which shows the window, and true
    // on the second call, once the window is already visible.
    EXPECT_FALSE(window.Reveal());
    EXPECT_TRUE(IsWindowVisible(window.WindowHandle()));
    EXPECT_TRUE(window.Reveal());
}

TEST(Win32WindowClass, ClosingPostsTheQuitMessageOnlyWhenAsked) {
    for (bool quit : {false, true}) {
        Win32Window window;
        ASSERT_TRUE(window.OpenWindow(L"closing", {10, 10}, {300, 200}));
        window.SetQuitWhenClosed(quit);
        // SendMessageW runs WM_CLOSE synchronously, so by the time it returns the handle is
        // already cleared and any WM_QUIT has already been posted.
        SendMessageW(window.WindowHandle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(window.WindowHandle(), nullptr);
        MSG message;
        // Only WM_QUIT is peeked, so other queued messages cannot change the result; when quit is
        // set, its exit code in wParam must be 0.
        EXPECT_EQ(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, quit);
        if (quit) EXPECT_EQ(message.wParam, 0u);
    }
}

class EngineWindowTest : public ::testing::Test {
protected:
    // Builds an EngineWindow over the project's data folder with a fixed entry-point argument.
    // Calling it again replaces the earlier window object, which destroys that object.
    bool Open() {
        auto description = ProjectDescription::ForDataFolder(project.dataFolder());
        description.entrypointArguments = {"window test"};
        window = std::make_unique<EngineWindow>(description);
        return window->OpenWindow(L"Engine window", {10, 10}, {640, 400});
    }
    HWND Top() const { return window->WindowHandle(); }
    // The view is the top window's first child; this is nullptr when no view is attached.
    HWND Child() const { return GetWindow(Top(), GW_CHILD); }
    bool Shown() {
        // Pumps messages for up to PumpUntil's default of 5000 ms, because the window is only
        // shown after the engine's first frame.
        return PumpUntil([&] { return IsWindowVisible(Top()) != FALSE; });
    }

    TestProject project;
    std::unique_ptr<EngineWindow> window;
};

TEST_F(EngineWindowTest, ShowsAfterTheFirstFrameWithTheViewFillingTheClientArea) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(IsWindowVisible(Top()));
    ASSERT_NE(Child(), nullptr);
    RECT client{};
    GetClientRect(Top(), &client);
    EXPECT_TRUE(SameRect(ChildRectInParent(Child(), Top()), client));
    EXPECT_EQ(project.count("create " + std::to_string(client.right) + " " + std::to_string(client.bottom)), 1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(project.count("frame callback set"), 1);
    EXPECT_EQ(project.count("redraw requested"), 1);
}

TEST_F(EngineWindowTest, StaysHiddenWhenTheEngineNeverDraws) {
    ScopedEnvironment neverDraw(L"STOCURA_STANDIN_NEVER_DRAW", L"1");
    ASSERT_TRUE(Open());
    PumpUntil([&] { return project.count("frame withheld") == 1; });
    PumpFor(200);
    EXPECT_FALSE(IsWindowVisible(Top()));
}

TEST_F(EngineWindowTest, SizeChangesKeepTheViewFillingTheClientArea) {
    ASSERT_TRUE(Open());
    // SetWindowPos sends its size messages before it returns, so the view has already been resized
    // when the rectangles are compared.
    SetWindowPos(Top(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(Top(), &client);
    EXPECT_GT(client.right, 640);
    EXPECT_TRUE(SameRect(ChildRectInParent(Child(), Top()), client));
}

TEST_F(EngineWindowTest, DpiChangeAppliesTheSuggestedRectangle) {
    ASSERT_TRUE(Open());
    // 960x600 at 40,50 is the 640x400 window scaled by 144/96 = 1.5. The window must take this
    // rectangle exactly, and the view must follow the new client area.
    RECT suggested{40, 50, 40 + 960, 50 + 600};
    SendMessageW(Top(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT rect{};
    GetWindowRect(Top(), &rect);
    EXPECT_TRUE(SameRect(rect, suggested));
    RECT client{};
    GetClientRect(Top(), &client);
    EXPECT_TRUE(SameRect(ChildRectInParent(Child(), Top()), client));
}

TEST_F(EngineWindowTest, ActivationFocusesTheView) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Shown());
    // Focus starts on the top window, so the later check shows that activation is what moved it to
    // the view.
    SetFocus(Top());
    ASSERT_EQ(GetFocus(), Top());
    SendMessageW(Top(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), Child());
}

TEST_F(EngineWindowTest, EveryMessageReachesTheEngineFirstAndAClaimedOneGoesNoFurther) {
    ScopedEnvironment logMessages(L"STOCURA_STANDIN_LOG_MESSAGES", L"1");
    ScopedEnvironment claim(L"STOCURA_STANDIN_CLAIM", L"0005,8123");
    ASSERT_TRUE(Open());
    const RECT before = ChildRectInParent(Child(), Top());

    // Claimed: the engine's result comes back and the window does not act on it.
    EXPECT_EQ(SendMessageW(Top(), 0x8123, 0, 0), 1234);
    SetWindowPos(Top(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(SameRect(ChildRectInParent(Child(), Top()), before));
    EXPECT_GE(project.count("claimed 0005"), 1);

    // Not claimed: the engine sees it first, then the window handles it.
    const auto log = [&] { return project.log(); };
    // 001d is WM_FONTCHANGE. The log is written in order, so comparing positions checks that the
    // engine's "message 001d" line comes before the window's "fonts reloaded" line.
    SendMessageW(Top(), WM_FONTCHANGE, 0, 0);
    const auto lines = log();
    auto message = std::find(lines.begin(), lines.end(), "message 001d");
    auto reloaded = std::find(lines.begin(), lines.end(), "fonts reloaded");
    ASSERT_NE(message, lines.end());
    ASSERT_NE(reloaded, lines.end());
    EXPECT_LT(message - lines.begin(), reloaded - lines.begin());
}

TEST_F(EngineWindowTest, FontChangeReloadsTheEnginesFontsOnceOrNotWithoutAController) {
    ASSERT_TRUE(Open());
    SendMessageW(Top(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(project.count("fonts reloaded"), 1);

    ScopedEnvironment claimFonts(L"STOCURA_STANDIN_CLAIM", L"001d");
    // Reopening replaces the window and its engine, but the log keeps the earlier lines, so the
    // count stays at 1 only if the claimed change is not reloaded.
    ASSERT_TRUE(Open());
    SendMessageW(Top(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(project.count("fonts reloaded"), 1) << "a claimed font change is not handled again";

    // Without a controller (the engine could not be created) nothing is asked.
    project.removeAppLibrary();
    EXPECT_FALSE(Open());
    ASSERT_NE(Top(), nullptr);
    SendMessageW(Top(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(project.count("fonts reloaded"), 1);
}

TEST_F(EngineWindowTest, CreationFailuresLeaveAHiddenWindowThatTheObjectDestroys) {
    const wchar_t* failures[] = {L"no_engine", L"no_view"};
    for (const wchar_t* failure : failures) {
        ScopedEnvironment fail(L"STOCURA_STANDIN_FAIL", failure);
        EXPECT_FALSE(Open());
        HWND top = Top();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr) << "nothing is attached";
        PumpFor(100);
        EXPECT_FALSE(IsWindowVisible(top));
        window.reset();
        EXPECT_FALSE(IsWindow(top));
    }
    // One destroy line per failed run, since both runs write to the same project log.
    EXPECT_EQ(project.count("destroy"), 2) << "the failed controllers are released too";
}

TEST_F(EngineWindowTest, ClosingShutsTheEngineDown) {
    ASSERT_TRUE(Open());
    HWND child = Child();
    // Destroying the top window directly must shut the engine down once; resetting the object
    // afterwards must not log a second destroy.
    DestroyWindow(Top());
    EXPECT_EQ(project.count("destroy"), 1);
    EXPECT_FALSE(IsWindow(child));
    window.reset();
    EXPECT_EQ(project.count("destroy"), 1);
}

// The title bar: the registry read is real, the DWM call is recorded.
struct AttributeCalls {
    struct Call {
        HWND window;
        DWORD attribute;
        BOOL value;
    };
    // The list is static, so the capture-free function record can reach it through a plain
    // function pointer; SetUp and each table row clear it.
    static inline std::vector<Call> calls;
    // Has the setWindowAttribute signature. It reads the value as a BOOL and fails the test when
    // the size is not sizeof(BOOL).
    static HRESULT WINAPI record(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
        EXPECT_EQ(size, sizeof(BOOL));
        calls.push_back({window, attribute, *static_cast<const BOOL*>(value)});
        return S_OK;
    }
};

class TitleBarThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole systemCalls table is saved here and restored in TearDown, so that later tests
        // see the real calls again.
        saved_ = systemCalls();
        systemCalls().setWindowAttribute = AttributeCalls::record;
        AttributeCalls::calls.clear();
    }
    void TearDown() override {
        systemCalls() = saved_;
        // Remove deletes AppsUseLightTheme from the real HKEY_CURRENT_USER key, whatever value it
        // held before the test.
        Remove();
    }
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static void SetNumber(DWORD value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value)),
                  ERROR_SUCCESS);
    }
    static void SetText(const wchar_t* text) {
        // The byte count includes the terminating null of the wide string.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_SZ, text,
                                  static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    static void Remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme"); }

private:
    SystemCalls saved_{};
};

TEST_F(TitleBarThemeTest, RegistryValueGivesDarkLightOrNoCall) {
    enum class Expect { Dark, Light, NoCall };
    const struct {
        const char* name;
        void (*set)();
        Expect expect;
    } rows[] = {
        {"0", [] { SetNumber(0); }, Expect::Dark},
        {"1", [] { SetNumber(1); }, Expect::Light},
        {"missing", [] { Remove(); }, Expect::NoCall},
        {"text", [] { SetText(L"0"); }, Expect::NoCall},
    };
    // Each row sets the registry first and then opens a new window, because the value is read when
    // the window opens. Only REG_DWORD counts: the text "0" leads to no call.
    for (const auto& row : rows) {
        row.set();
        AttributeCalls::calls.clear();
        Win32Window window;
        ASSERT_TRUE(window.OpenWindow(L"theme", {10, 10}, {300, 200}));
        if (row.expect == Expect::NoCall) {
            EXPECT_TRUE(AttributeCalls::calls.empty()) << row.name;
            continue;
        }
        ASSERT_EQ(AttributeCalls::calls.size(), 1u) << row.name;
        EXPECT_EQ(AttributeCalls::calls[0].window, window.WindowHandle());
        EXPECT_EQ(AttributeCalls::calls[0].attribute, 20u);
        // AppsUseLightTheme 0 means dark, so the recorded value must be TRUE for 0 and FALSE for
        // 1.
        EXPECT_EQ(AttributeCalls::calls[0].value, row.expect == Expect::Dark ? TRUE : FALSE) << row.name;
    }
}

TEST_F(TitleBarThemeTest, ColorizationChangeReadsTheValueAgain) {
    SetNumber(1);
    Win32Window window;
    ASSERT_TRUE(window.OpenWindow(L"theme", {10, 10}, {300, 200}));
    SetNumber(0);
    // Opening with 1 records FALSE, this change after setting 0 records TRUE, and the change after
    // Remove records nothing, which gives exactly two calls.
    SendMessageW(window.WindowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    Remove();
    SendMessageW(window.WindowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    ASSERT_EQ(AttributeCalls::calls.size(), 2u);
    EXPECT_EQ(AttributeCalls::calls[0].value, FALSE);
    EXPECT_EQ(AttributeCalls::calls[1].value, TRUE);
}

}  // namespace
}  // namespace stocura::host
