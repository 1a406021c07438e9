/* The engine's embedding interface: what a host program without the toolkit
 * (the Windows host) uses to run a project in its own window. Plain C: opaque
 * handles and plain types only, so a host built by any compiler can use the
 * engine library. Every handle belongs to the engine; a host frees only what
 * it created, through the destroy call. */
#ifndef STOCURA_EMBEDDING_H_
#define STOCURA_EMBEDDING_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#if defined(_WIN32)
#if defined(STOCURA_ENGINE_BUILDING)
#define STOCURA_ENGINE_API __declspec(dllexport)
#else
#define STOCURA_ENGINE_API __declspec(dllimport)
#endif
#else
#define STOCURA_ENGINE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
/* Paths are UTF-16 on Windows. */
typedef wchar_t StocuraPathChar;
typedef HWND StocuraNativeWindow;
typedef HMONITOR StocuraNativeMonitor;
#else
/* Paths are UTF-8 elsewhere. The native window is the toolkit's view object;
 * a monitor is one of the toolkit's screens, NULL meaning the primary one. */
typedef char StocuraPathChar;
typedef void* StocuraNativeWindow;
typedef void* StocuraNativeMonitor;
#endif

typedef struct StocuraViewControllerState* StocuraViewControllerRef;
typedef struct StocuraEngineState* StocuraEngineRef;
typedef struct StocuraViewState* StocuraViewRef;
typedef struct StocuraPluginRegistrarState* StocuraPluginRegistrarRef;

/* What to run. The engine copies everything it needs during creation. */
typedef struct {
    /* sizeof(StocuraProjectProperties), so the engine can tell versions apart. */
    size_t struct_size;
    const StocuraPathChar* assets_path;
    const StocuraPathChar* icu_data_path;
    const StocuraPathChar* app_library_path;
    /* NULL: the library's default entry point. */
    const char* entrypoint;
    /* UTF-8 texts handed to the entry point, in order. */
    int entrypoint_argc;
    const char* const* entrypoint_argv;
    /* 0 leaves each at the engine's default. */
    int32_t gpu_preference;
    int32_t ui_thread_policy;
} StocuraProjectProperties;

typedef void (*StocuraFrameCallback)(void* user_data);

/* Creates and runs the engine on the project, with a view of width x height
 * pixels. The result has both an engine and a view, or the creation failed:
 * a NULL result, or one whose engine or view is NULL (destroy it all the same). */
STOCURA_ENGINE_API StocuraViewControllerRef StocuraViewControllerCreate(int width, int height,
                                                                        const StocuraProjectProperties* project);
/* Shuts the view and the engine down. NULL is allowed. */
STOCURA_ENGINE_API void StocuraViewControllerDestroy(StocuraViewControllerRef controller);
STOCURA_ENGINE_API StocuraEngineRef StocuraViewControllerGetEngine(StocuraViewControllerRef controller);
STOCURA_ENGINE_API StocuraViewRef StocuraViewControllerGetView(StocuraViewControllerRef controller);

/* Gives the engine a message of the host's top-level window first. True when
 * the engine handled it; *result then holds the value to return. */
STOCURA_ENGINE_API bool StocuraViewControllerHandleTopLevelWindowProc(StocuraViewControllerRef controller,
                                                                      StocuraNativeWindow window, uint32_t message,
                                                                      uintptr_t wparam, intptr_t lparam,
                                                                      intptr_t* result);
STOCURA_ENGINE_API void StocuraViewControllerForceRedraw(StocuraViewControllerRef controller);

/* The view's own window, to be parented into the host's window. */
STOCURA_ENGINE_API StocuraNativeWindow StocuraViewGetNativeWindow(StocuraViewRef view);

STOCURA_ENGINE_API void StocuraEngineReloadSystemFonts(StocuraEngineRef engine);
/* Called once, after the next frame has been drawn. */
STOCURA_ENGINE_API void StocuraEngineSetNextFrameCallback(StocuraEngineRef engine, StocuraFrameCallback callback,
                                                          void* user_data);
/* The registrar a plug-in's registration function publishes through; it
 * stays valid while the engine runs. */
STOCURA_ENGINE_API StocuraPluginRegistrarRef StocuraEngineGetPluginRegistrarForKey(StocuraEngineRef engine,
                                                                                   const char* key);

/* The monitor's DPI; 96 means 100 %. */
STOCURA_ENGINE_API uint32_t StocuraGetDpiForMonitor(StocuraNativeMonitor monitor);
/* Re-binds the engine's output streams to the process's standard output and
 * error (after the host opened a console). */
STOCURA_ENGINE_API void StocuraResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif

#endif /* STOCURA_EMBEDDING_H_ */
