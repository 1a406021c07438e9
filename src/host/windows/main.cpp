// stocura: the Windows host program. Describes the project in the folder
// "data" beside the executable, opens the engine's window and runs the
// message loop until the window is closed.
#include <windows.h>

#include <objbase.h>

#include "console.h"
#include "data_folder.h"
#include "engine_window.h"
#include "entry_arguments.h"
#include "project.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    stocura::host::SetUpConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const std::wstring dataFolder = stocura::host::DataFolderFor(stocura::host::ExecutablePath());
    auto project = stocura::host::ProjectDescription::ForDataFolder(dataFolder);
    project.entrypointArguments = stocura::host::CollectEntryArguments();

    stocura::host::EngineWindow window(project);
    if (!window.OpenWindow(L"Stocura", {10, 10}, {1280, 720})) return 1;
    window.SetQuitWhenClosed(true);

    MSG message{};
    // -1 (an error) does not end the loop; only the quit message does.
    while (GetMessageW(&message, nullptr, 0, 0) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    return 0;
}
