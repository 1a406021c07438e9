/*
 * Creates and runs the top-level window: OpenWindow registers the shared class once, scales the
 * geometry to the nearest monitor's DPI and creates a hidden window with the object as its
 * creation parameter. StaticWindowProc stores that pointer at WM_NCCREATE and forwards later
 * messages to the virtual HandleMessage. A file-wide object count and registration flag decide
 * when Teardown unregisters the class.
 */
#include "win32_window.h"

#include "engine/stocura_embedding.h"
#include "resources/resource_ids.h"
#include "system_calls.h"
#include "title_bar_theme.h"
#include "window_geometry.h"

namespace stocura::host {

namespace {

// Immersive dark mode; older SDK headers lack the name.
constexpr DWORD kDwmUseImmersiveDarkMode = 20;

// Process-wide, touched only by the thread that runs the windows.
int liveWindowCount = 0;
// Set by the first OpenWindow and cleared when Teardown unregisters the class, so a window opened
// after that registers it again.
bool classRegistered = false;

void RegisterWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Win32Window::StaticWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = Win32Window::kWindowClassName;
    // A failure shows as a failed window creation right after.
    RegisterClassW(&windowClass);
}

// Non-client areas follow the DPI only on systems that have the call.
void EnableNonClientScaling(HWND window) {
    // LoadLibraryW adds a reference to User32 that the FreeLibrary below gives back; the call is
    // looked up by name so systems without it still run.
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32) return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) enable(window);
    FreeLibrary(user32);
}

}  // namespace

// Counts window objects, not open windows; the destructor lowers it before its Teardown, so only
// the last object's destruction unregisters the class.
Win32Window::Win32Window() { ++liveWindowCount; }

Win32Window::~Win32Window() {
    --liveWindowCount;
    Teardown();
}

// Tearing down first means an object owns at most one window; reopening destroys the earlier one.
bool Win32Window::OpenWindow(const std::wstring& title, const Point& origin, const Size& size) {
    Teardown();
    if (!classRegistered) {
        RegisterWindowClass();
        classRegistered = true;
    }

    const POINT target{origin.x, origin.y};
    // The monitor is chosen by the unscaled origin; at 144 DPI the default 10,10 and 1280x720
    // become 15,15 and 1920x1080.
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const WindowGeometry geometry =
        ScaleWindowGeometry(origin.x, origin.y, size.width, size.height, StocuraGetDpiForMonitor(monitor));

    // Without WS_VISIBLE the window stays hidden; `this` travels as the creation parameter to
    // StaticWindowProc.
    HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, geometry.x, geometry.y,
                                  geometry.width, geometry.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    ApplyTitleBarTheme(window);
    return OnCreated();
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientScaling(window);
        // Set here so messages sent during creation, and OnCreated, already see the handle.
        self->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Messages sent before WM_NCCREATE find no object yet.
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        // The window is already being destroyed: Teardown must not destroy it again.
        window_ = nullptr;
        Teardown();
        // Posting the quit message is what ends the message loop in wWinMain.
        if (quitWhenClosed_) PostQuitMessage(0);
        return 0;
    case WM_SIZE: {
        const RECT area = ClientArea();
        // The child view is resized to cover the whole client area on every size change.
        if (child_) MoveWindow(child_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        return 0;
    }
    case WM_ACTIVATE:
        if (child_) SetFocus(child_);
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    default:
        return DefWindowProcW(window_, message, wparam, lparam);
    }
}

bool Win32Window::OnCreated() { return true; }

void Win32Window::OnDestroyed() {}

void Win32Window::Teardown() {
    OnDestroyed();
    if (window_) {
        HWND window = window_;
        window_ = nullptr;
        DestroyWindow(window);
    }
    // Zero only while the last object is destroyed, because its destructor has already lowered the
    // count.
    if (liveWindowCount == 0) {
        UnregisterClassW(kWindowClassName, nullptr);
        classRegistered = false;
    }
}

RECT Win32Window::ClientArea() const {
    RECT area{};
    GetClientRect(window_, &area);
    return area;
}

void Win32Window::AttachChildView(HWND child) {
    child_ = child;
    SetParent(child, window_);
    const RECT area = ClientArea();
    MoveWindow(child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(child);
}

void Win32Window::SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }

bool Win32Window::Reveal() { return ShowWindow(window_, SW_SHOWNORMAL) != FALSE; }

void Win32Window::ApplyTitleBarTheme(HWND window) {
    const TitleBarTheme theme = ReadTitleBarTheme();
    if (theme == TitleBarTheme::Unchanged) return;
    // Light sets FALSE explicitly, so a switch back from dark, seen through
    // WM_DWMCOLORIZATIONCOLORCHANGED, clears the dark title bar.
    const BOOL dark = theme == TitleBarTheme::Dark ? TRUE : FALSE;
    systemCalls().setWindowAttribute(window, kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
}

}  // namespace stocura::host
