#pragma once

#include <windows.h>

#include <string>

namespace stocura::host {

// A DPI-aware top-level window that starts hidden, routes its messages to
// this object, keeps an attached child view filling its client area and
// focused, follows DPI changes and the user's light or dark app theme, and
// unregisters its window class when no window object is left.
class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size in pixels at 96 DPI. True when the window exists and
    // OnCreated succeeded; the window stays hidden until Reveal.
    bool OpenWindow(const std::wstring& title, const Point& origin, const Size& size);
    // Destroys the window and, when no window object is left, unregisters the class.
    void Teardown();
    RECT ClientArea() const;
    void AttachChildView(HWND child);
    void SetQuitWhenClosed(bool quitWhenClosed);
    // Shows the window; true when it was visible before.
    bool Reveal();
    HWND WindowHandle() const { return window_; }

    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Sets the dark title bar when the user's app theme is dark.
    static void ApplyTitleBarTheme(HWND window);

    static constexpr const wchar_t* kWindowClassName = L"ENGINE_RUNNER_WIN32_WINDOW";

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnCreated();
    virtual void OnDestroyed();

private:
    bool quitWhenClosed_ = false;
    HWND window_ = nullptr;
    HWND child_ = nullptr;
};

}  // namespace stocura::host
