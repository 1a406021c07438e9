// The application library's default entry point, called by the engine.
#include "core/app/app_main.h"
#include "engine/entry_point.h"

STOCURA_ENTRY_EXPORT int stocura_default_entry(stocura::engine::EngineContext* context) {
    if (!context) return 1;
    stocura::startApplication(*context);
    return 0;
}
