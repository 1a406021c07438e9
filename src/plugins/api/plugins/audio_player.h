#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// Plays the application's sounds. The plug-in owns its player, so a sound
// goes on after the screen that asked for it has gone.
class AudioPlayer : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kAudioPlayer;

    // Stops what the player plays, then plays the sound file at `volume`
    // (0..1). Completes once the sound has started, never waits for its end
    // (a machine without an audio device reports a sound that never ends);
    // fails when the sound cannot start.
    virtual QCoro::Task<> play(QString filePath, double volume) = 0;
    virtual void stop() = 0;
    // The platform's alert sound.
    virtual void playAlert() = 0;
};

}  // namespace stocura::plugins
