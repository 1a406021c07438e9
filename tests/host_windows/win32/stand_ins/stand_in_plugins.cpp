// Stand-in plug-in library (stocura_plugins.dll) for the Windows host tests:
// every registration function logs the registrar it was given.
#define STOCURA_PLUGINS_BUILDING
#include "plugins/native_plugin_exports.h"
#include "stand_in_log.h"

namespace {
// Each registration writes one log line, "register <function name> <registrar pointer text>", so a
// test can count the lines to see which functions were called and with which registrar.
void Registered(const char* function, StocuraPluginRegistrarRef registrar) {
    stocura::stand_in::Log(std::string("register ") + function + " " + stocura::stand_in::PointerText(registrar));
}
}  // namespace

extern "C" {
// The macro defines a function with the given name, inside the extern "C" block; #name turns that
// name into the text passed to Registered, so the logged name always matches the defined symbol.
#define STOCURA_STAND_IN_REGISTRATION(name) \
    void name(StocuraPluginRegistrarRef registrar) { Registered(#name, registrar); }
// Each line below defines one registration function under its own name, and every one of them logs
// in the same way.
STOCURA_STAND_IN_REGISTRATION(StocuraIdentityAuthPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraIdentityCorePluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraBleCentralPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraSecureStoragePluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraTimeZonePluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraLinkOpenerPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraPreferencesPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraStandardFoldersPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraFileOpenerPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraImagePickerPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraAudioPlayerPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraSaveFileDialogPluginRegisterWithRegistrar)
STOCURA_STAND_IN_REGISTRATION(StocuraFilePickerPluginRegisterWithRegistrar)
}
