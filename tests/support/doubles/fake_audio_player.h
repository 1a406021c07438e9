#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

#include "async/completion.h"
#include "plugins/audio_player.h"

namespace stocura::testing {

// Records what was played. A sound starts at once and never ends (like
// QSoundEffect without an audio device), fails to start with `failure`, or
// starts when the test calls releaseStart() (holdStart).
class FakeAudioPlayer : public plugins::AudioPlayer {
public:
    struct Play {
        QString filePath;
        double volume = 0;
    };

    QCoro::Task<> play(QString filePath, double volume) override {
        plays.append({std::move(filePath), volume});
        if (failure) throw std::runtime_error(failure->toStdString());
        if (holdStart) {
            pendingStart_ = Completion<>();
            const Completion<> wait = *pendingStart_;
            co_await wait;
        }
        playing = true;
    }
    void stop() override {
        ++stops;
        playing = false;
    }
    void playAlert() override { ++alerts; }

    void releaseStart() {
        if (pendingStart_) std::exchange(pendingStart_, std::nullopt)->resolve();
    }

    std::optional<QString> failure;
    bool holdStart = false;
    QList<Play> plays;
    int alerts = 0;
    int stops = 0;
    bool playing = false;

private:
    std::optional<Completion<>> pendingStart_;
};

}  // namespace stocura::testing
