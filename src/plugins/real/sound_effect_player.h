#pragma once

#include <cstdint>
#include <memory>

#include "plugins/audio_player.h"

class QSoundEffect;

namespace stocura::plugins {

// AudioPlayer on QtMultimedia's QSoundEffect (short uncompressed sounds).
class SoundEffectPlayer final : public AudioPlayer {
public:
    // A sound that has neither started nor failed after this long counts as failed.
    static constexpr int kStartTimeoutMs = 3000;

    SoundEffectPlayer();
    ~SoundEffectPlayer() override;

    QCoro::Task<> play(QString filePath, double volume) override;
    void stop() override;
    void playAlert() override;

private:
    std::unique_ptr<QSoundEffect> effect_;  // made on the first play
    // Bumped by every play and stop: an older play's wait ends as overtaken.
    std::uint64_t run_ = 0;
};

}  // namespace stocura::plugins
