// Stand-in engine library (stocura_engine.dll) for the Windows host tests:
// the embedding interface in plain Win32. It logs what the host hands it and
// asks of it (STOCURA_STANDIN_LOG), and its view is a child window that
// paints a frame with the entry-point arguments.
//
// Settings (environment, read at creation unless noted):
//   STOCURA_STANDIN_FAIL=no_engine|no_view  creation yields no engine / no view
//   STOCURA_STANDIN_NEVER_DRAW=1            no frame is ever drawn
//   STOCURA_STANDIN_DPI=<n>                 the DPI reported for every monitor (read on each call)
//   STOCURA_STANDIN_CLAIM=<hex>[,<hex>]     window messages reported as handled (result 1234)
//   STOCURA_STANDIN_LOG_MESSAGES=1          log every forwarded window message
//   STOCURA_STANDIN_CLOSE_AFTER_MS=<n>      n ms after the first frame (or the redraw request
//                                           when never drawing): log the window, take the
//                                           screenshot, close the top-level window
//   STOCURA_STANDIN_SCREENSHOT=<path>       PNG of the top-level window
#define STOCURA_ENGINE_BUILDING
#include "engine/stocura_embedding.h"

#include <objbase.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "png_file.h"
#include "stand_in_log.h"

using stocura::stand_in::Environment;
using stocura::stand_in::Log;
using stocura::stand_in::ToUtf8;

// There is one of these per key, created on first request and owned by the engine's map; it keeps
// only the key.
struct StocuraPluginRegistrarState {
    std::string key;
};

// Lives inside its controller. frameCallback is one-shot, cleared when a frame runs it, and the
// registrar pointers handed out stay valid until the controller is destroyed.
struct StocuraEngineState {
    StocuraViewControllerState* owner = nullptr;
    StocuraFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
    std::map<std::string, std::unique_ptr<StocuraPluginRegistrarState>> registrars;
};

// Wraps only the child window; its address inside the controller is what
// StocuraViewControllerGetView hands out.
struct StocuraViewState {
    HWND window = nullptr;
};

// Owns the engine and view by value, so their refs point inside it and become invalid on
// StocuraViewControllerDestroy. The flags and claimed set come from the environment at creation.
// frame is the last rendered bitmap, replaced by each Render and deleted on destroy, and
// frameDrawn lets WM_SIZE re-render only after a first frame.
struct StocuraViewControllerState {
    StocuraEngineState engine;
    StocuraViewState view;
    bool hasEngine = true;
    bool hasView = true;
    bool neverDraw = false;
    int closeAfterMs = 0;
    std::set<uint32_t> claimed;
    bool logMessages = false;
    std::wstring argumentsText;
    HBITMAP frame = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    bool frameDrawn = false;
};

namespace {

// Posted by StocuraViewControllerForceRedraw, so the frame is drawn later by the view's message
// loop rather than inside that call.
constexpr UINT kRenderMessage = WM_APP + 1;
constexpr UINT_PTR kCloseTimer = 1;
constexpr wchar_t kViewClass[] = L"STOCURA_STAND_IN_VIEW";

// Works in two passes, measuring and then converting; an empty input returns early because a
// zero-length conversion reports failure.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// Logs "<what> <1|0> <path>", with 1 when the path exists; a null path logs 0 and an empty path.
void LogPath(const char* what, const StocuraPathChar* path) {
    const std::wstring text = path ? path : L"";
    const DWORD attributes = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    Log(std::string(what) + " " + (attributes != INVALID_FILE_ATTRIBUTES ? "1 " : "0 ") + ToUtf8(text));
}

bool Exists(const StocuraPathChar* path) { return path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Reports the calling thread's COM apartment: both single-threaded kinds log as "sta", and a
// failed query logs as "none".
const char* ApartmentName() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
    switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA:
        return "sta";
    case APTTYPE_MTA:
        return "mta";
    default:
        return "other";
    }
}

// Formats "<what> left top width height visible=0|1" from the window's screen rectangle.
std::string WindowLine(const char* what, HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    char text[160];
    std::snprintf(text, sizeof(text), "%s %ld %ld %ld %ld visible=%d", what, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, IsWindowVisible(window) ? 1 : 0);
    return text;
}

// Background, a band and the arguments' text.
void Render(StocuraViewControllerState* state) {
    RECT area{};
    GetClientRect(state->view.window, &area);
    // An empty client area still gets a 1x1 bitmap, so the GDI calls get positive sizes.
    const int width = area.right > 0 ? area.right : 1;
    const int height = area.bottom > 0 ? area.bottom : 1;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The previous frame is freed only here; the new one outlives this function so WM_PAINT and
    // WM_PRINTCLIENT can copy it.
    if (state->frame) DeleteObject(state->frame);
    state->frame = CreateCompatibleBitmap(screen, width, height);
    state->frameWidth = width;
    state->frameHeight = height;
    HGDIOBJ old = SelectObject(dc, state->frame);
    RECT all{0, 0, width, height};
    HBRUSH background = CreateSolidBrush(RGB(0xF4, 0xF6, 0xFA));
    FillRect(dc, &all, background);
    DeleteObject(background);
    RECT band{0, 0, width, height / 8};
    HBRUSH blue = CreateSolidBrush(RGB(0x00, 0x7A, 0xFF));
    FillRect(dc, &band, blue);
    DeleteObject(blue);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x20, 0x24, 0x2C));
    // A negative height asks for that character height. A 1280x720 view gets a 90-pixel band and
    // 30-pixel text starting at 90 + 36 = 126 pixels, with 1280 / 20 = 64-pixel side margins.
    HFONT font = CreateFontW(-height / 24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT textArea{width / 20, height / 8 + height / 20, width - width / 20, height};
    const std::wstring text = L"Stand-in engine\nArguments:\n" + state->argumentsText;
    DrawTextW(dc, text.c_str(), -1, &textArea, DT_LEFT | DT_TOP | DT_WORDBREAK);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // Set after the first frame so later WM_SIZE messages redraw at the new size.
    state->frameDrawn = true;
}

// Copies what the screen shows at the window's rectangle, so anything covering the window appears
// too. Does nothing without STOCURA_STANDIN_SCREENSHOT or when the rectangle is empty.
void Screenshot(HWND window) {
    const std::wstring path = stocura::stand_in::WideEnvironment(L"STOCURA_STANDIN_SCREENSHOT");
    if (path.empty()) return;
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    // What the screen shows of the window (title bar and view included).
    HDC source = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    // The 32-bit DIB stores each pixel as blue, green, red and an unused byte, so bytes 2, 1 and 0
    // become the PNG's red, green and blue.
    for (int i = 0; i < width * height; ++i) {
        rgb[i * 3] = bgra[i * 4 + 2];
        rgb[i * 3 + 1] = bgra[i * 4 + 1];
        rgb[i * 3 + 2] = bgra[i * 4];
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, source);
    Log(stocura::stand_in::WritePng(path, width, height, rgb) ? "screenshot written" : "screenshot failed");
}

// Draws the last frame at the client origin, at the size it was rendered. With no frame yet, the
// area stays unpainted, since WM_ERASEBKGND paints nothing.
void CopyFrame(StocuraViewControllerState* state, HDC dc) {
    if (!state || !state->frame) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, state->frame);
    BitBlt(dc, 0, 0, state->frameWidth, state->frameHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// The controller comes from GWLP_USERDATA, which is null for messages that arrive before
// CreateView stores it, so each case either checks state or passes it to CopyFrame, which does.
LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<StocuraViewControllerState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    // Either draws and runs the one-shot frame callback or, with STOCURA_STANDIN_NEVER_DRAW, only
    // logs; in both cases the close timer starts afterwards.
    case kRenderMessage: {
        if (!state) return 0;
        if (state->neverDraw) {
            Log("frame withheld");
        } else {
            Render(state);
            InvalidateRect(window, nullptr, FALSE);
            Log(WindowLine("frame drawn; window before callback", GetAncestor(window, GA_ROOT)));
            // The callback is taken and cleared before it runs, so a callback that sets the next
            // one is not wiped.
            StocuraFrameCallback callback = state->engine.frameCallback;
            state->engine.frameCallback = nullptr;
            if (callback) {
                callback(state->engine.frameUserData);
                Log(WindowLine("frame callback called; window", GetAncestor(window, GA_ROOT)));
            }
        }
        // SetTimer with the same id restarts the countdown, so each render message pushes the
        // close back.
        if (state->closeAfterMs > 0) SetTimer(window, kCloseTimer, static_cast<UINT>(state->closeAfterMs), nullptr);
        return 0;
    }
    case WM_TIMER:
        if (wparam == kCloseTimer) {
            // Killed first so the close steps run only once.
            KillTimer(window, kCloseTimer);
            HWND root = GetAncestor(window, GA_ROOT);
            Log(WindowLine("window", root));
            // Only a visible window is captured, but WM_CLOSE is posted either way.
            if (IsWindowVisible(root)) Screenshot(root);
            PostMessageW(root, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_SIZE:
        // Before a first frame, or with drawing withheld, a resize draws nothing.
        if (state && state->frameDrawn) {
            Render(state);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        CopyFrame(state, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:  // the screenshot prints the window with its children
        CopyFrame(state, reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_ERASEBKGND:
        // Reporting the background as erased keeps the system from painting over the frame before
        // WM_PAINT.
        return 1;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

// The module holding ViewProc is this library rather than the executable, so the class belongs to
// it; the unchanged reference count means nothing needs freeing.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ViewProc), &module);
    return module;
}

HWND CreateView(StocuraViewControllerState* state, int width, int height) {
    static bool registered = false;
    // The class is registered once per process, guarded by the static flag.
    if (!registered) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ViewProc;
        windowClass.hInstance = ThisModule();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kViewClass;
        RegisterClassW(&windowClass);
        registered = true;
    }
    // A message-only window until the host parents it.
    HWND view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width, height,
                                HWND_MESSAGE, nullptr, ThisModule(), nullptr);
    // Stores the controller so ViewProc can find it; messages sent during CreateWindowExW still
    // see a null state.
    if (view) SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return view;
}

}  // namespace

extern "C" {

// All inputs are logged before the file check, so even a refused creation records what the host
// passed. A struct_size smaller than this library's struct is refused; a larger one is accepted.
StocuraViewControllerRef StocuraViewControllerCreate(int width, int height, const StocuraProjectProperties* project) {
    Log("create " + std::to_string(width) + " " + std::to_string(height));
    if (!project || project->struct_size < sizeof(StocuraProjectProperties)) {
        Log("create failed: no project");
        return nullptr;
    }
    LogPath("assets", project->assets_path);
    LogPath("icu", project->icu_data_path);
    LogPath("app", project->app_library_path);
    Log(std::string("entrypoint ") + (project->entrypoint ? project->entrypoint : "(default)"));
    Log("options " + std::to_string(project->gpu_preference) + " " + std::to_string(project->ui_thread_policy));
    std::wstring argumentsText;
    for (int i = 0; i < project->entrypoint_argc; ++i) {
        // A null argument counts as empty. The hex form logs its exact bytes, so "ab" logs as
        // "6162", while the view shows each argument bracketed on its own line.
        const std::string argument = project->entrypoint_argv[i] ? project->entrypoint_argv[i] : "";
        Log("arg " + stocura::stand_in::Hex(argument));
        argumentsText += L"  [" + Wide(argument) + L"]\n";
    }
    Log(std::string("apartment ") + ApartmentName());
    Log(std::string("console ") + (GetConsoleWindow() ? "yes" : "no"));
    if (!Exists(project->assets_path) || !Exists(project->icu_data_path) || !Exists(project->app_library_path)) {
        Log("create failed: missing project files");
        return nullptr;
    }

    auto* state = new StocuraViewControllerState;
    state->engine.owner = state;
    state->argumentsText = argumentsText;
    // Only "no_engine" or "no_view" change anything; any other value keeps both.
    const std::string fail = Environment(L"STOCURA_STANDIN_FAIL");
    state->hasEngine = fail != "no_engine";
    state->hasView = fail != "no_view";
    state->neverDraw = Environment(L"STOCURA_STANDIN_NEVER_DRAW") == "1";
    state->logMessages = Environment(L"STOCURA_STANDIN_LOG_MESSAGES") == "1";
    // An unset or non-numeric value gives 0, which sets no close timer.
    state->closeAfterMs = std::atoi(Environment(L"STOCURA_STANDIN_CLOSE_AFTER_MS").c_str());
    // Comma-separated hex message numbers: "0112,20" claims 0x112 and 0x20, and empty items are
    // skipped.
    std::stringstream claimed(Environment(L"STOCURA_STANDIN_CLAIM"));
    for (std::string item; std::getline(claimed, item, ',');)
        if (!item.empty()) state->claimed.insert(static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 16)));
    // With no_view no window is made, so StocuraViewControllerGetView returns null.
    if (state->hasView) state->view.window = CreateView(state, width, height);
    Log(std::string("created engine=") + (state->hasEngine ? "1" : "0") + " view=" + (state->hasView ? "1" : "0"));
    // The controller is returned even under no_engine; the getters report what is missing.
    return state;
}

void StocuraViewControllerDestroy(StocuraViewControllerRef controller) {
    if (!controller) return;
    Log("destroy");
    // IsWindow skips a view that was already destroyed along with a parent the host gave it.
    if (controller->view.window && IsWindow(controller->view.window)) DestroyWindow(controller->view.window);
    if (controller->frame) DeleteObject(controller->frame);
    delete controller;
}

StocuraEngineRef StocuraViewControllerGetEngine(StocuraViewControllerRef controller) {
    // Null when creation was told to have no engine.
    return controller && controller->hasEngine ? &controller->engine : nullptr;
}

StocuraViewRef StocuraViewControllerGetView(StocuraViewControllerRef controller) {
    // Needs a created window as well as the flag, so a failed CreateView also yields no view.
    return controller && controller->hasView && controller->view.window ? &controller->view : nullptr;
}

// Handles a message only if it is in the claimed set, writing 1234 to result when result is given.
// Messages log as four hex digits, so 0x10 logs as "0010", and unclaimed ones return false for the
// host to handle.
bool StocuraViewControllerHandleTopLevelWindowProc(StocuraViewControllerRef controller, StocuraNativeWindow,
                                                   uint32_t message, uintptr_t, intptr_t, intptr_t* result) {
    if (!controller) return false;
    char text[32];
    std::snprintf(text, sizeof(text), "%04x", static_cast<unsigned>(message));
    if (controller->logMessages) Log(std::string("message ") + text);
    if (!controller->claimed.count(message)) return false;
    Log(std::string("claimed ") + text);
    if (result) *result = 1234;
    return true;
}

void StocuraViewControllerForceRedraw(StocuraViewControllerRef controller) {
    if (!controller) return;
    Log("redraw requested");
    // Nothing is drawn now; the view's message loop handles it later, and without a view nothing
    // happens beyond the log line.
    if (controller->view.window) PostMessageW(controller->view.window, kRenderMessage, 0, 0);
}

StocuraNativeWindow StocuraViewGetNativeWindow(StocuraViewRef view) { return view ? view->window : nullptr; }

void StocuraEngineReloadSystemFonts(StocuraEngineRef engine) {
    if (engine) Log("fonts reloaded");
}

// Replaces any earlier callback; passing null clears it.
void StocuraEngineSetNextFrameCallback(StocuraEngineRef engine, StocuraFrameCallback callback, void* user_data) {
    if (!engine) return;
    Log("frame callback set");
    engine->frameCallback = callback;
    engine->frameUserData = user_data;
}

StocuraPluginRegistrarRef StocuraEngineGetPluginRegistrarForKey(StocuraEngineRef engine, const char* key) {
    if (!engine || !key) return nullptr;
    // operator[] makes an empty slot on first use, so the same key returns the same registrar each
    // time; the logged pointer lets tests compare identity.
    auto& slot = engine->registrars[key];
    if (!slot) slot.reset(new StocuraPluginRegistrarState{key});
    Log(std::string("registrar ") + key + " " + stocura::stand_in::PointerText(slot.get()));
    return slot.get();
}

// The override is read on every call, and atoi turns non-numeric text into 0. Otherwise the
// monitor's effective horizontal DPI is used, falling back to 96 when the query fails.
uint32_t StocuraGetDpiForMonitor(StocuraNativeMonitor monitor) {
    const std::string configured = Environment(L"STOCURA_STANDIN_DPI");
    UINT dpi = 96;
    if (!configured.empty()) {
        dpi = static_cast<UINT>(std::atoi(configured.c_str()));
    } else {
        UINT y = 96;
        if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi, &y))) dpi = 96;
    }
    Log("dpi " + std::to_string(dpi));
    return dpi;
}

// Only logs; the console test expects this line exactly once.
void StocuraResyncOutputStreams(void) { Log("streams resynced"); }

}  // extern "C"
