/* The registration functions that the plug-in library exports for a host
 * without the toolkit (the Windows host): each publishes its service through
 * the registrar the engine gave for the service's key. Plain C. */
#ifndef STOCURA_NATIVE_PLUGIN_EXPORTS_H_
#define STOCURA_NATIVE_PLUGIN_EXPORTS_H_

#include "engine/stocura_embedding.h"

#if defined(_WIN32)
#if defined(STOCURA_PLUGINS_BUILDING)
/* Building the plug-in library itself: the functions are exported from its DLL. */
#define STOCURA_PLUGINS_API __declspec(dllexport)
#else
/* Any other Windows build, such as the host, imports them from that DLL. */
#define STOCURA_PLUGINS_API __declspec(dllimport)
#endif
#else
/* Elsewhere the symbols keep default visibility, so they stay exported even when a build hides
   symbols by default. */
#define STOCURA_PLUGINS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The one signature every registration function shares, which lets a host keep them in a table
   next to their keys. */
typedef void (*StocuraPluginRegisterFunction)(StocuraPluginRegistrarRef registrar);

/* Each function takes the registrar the engine handed out for its service's key; the Windows host
   calls them in the order of its table, which matches the order declared here. */
STOCURA_PLUGINS_API void StocuraIdentityAuthPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraIdentityCorePluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraBleCentralPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraSecureStoragePluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraTimeZonePluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraLinkOpenerPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraPreferencesPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraStandardFoldersPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraFileOpenerPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraImagePickerPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraAudioPlayerPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
STOCURA_PLUGINS_API void StocuraSaveFileDialogPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);
/* Thirteen functions, one for each key in the shared key list. */
STOCURA_PLUGINS_API void StocuraFilePickerPluginRegisterWithRegistrar(StocuraPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* STOCURA_NATIVE_PLUGIN_EXPORTS_H_ */
