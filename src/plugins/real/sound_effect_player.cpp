/*
 * Plays a sound file through one QSoundEffect that is made on first use. play stops any earlier
 * sound, loads the file and waits until playback has really started. It fails on a load error,
 * when three seconds pass without a start, or when a later play or stop overtakes it. run_ counts
 * those calls, so an older wait can tell it has been replaced.
 */
#include "sound_effect_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

#include "async/completion.h"

namespace stocura::plugins {

SoundEffectPlayer::SoundEffectPlayer() = default;

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::stop() {
    // Bumped before stopping, so the next check of a pending older play sees a different run and
    // fails.
    ++run_;
    if (effect_) effect_->stop();
}

void SoundEffectPlayer::playAlert() { QApplication::beep(); }

QCoro::Task<> SoundEffectPlayer::play(QString filePath, double volume) {
    stop();
    // Taken after stop's bump; for example, run_ goes from 4 to 5, and this play owns run 5.
    const std::uint64_t run = run_;
    // Made on first use: the audio backend is not touched while the host starts.
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    // The file is checked before the effect's source is touched.
    if (!QFileInfo(filePath).isFile()) throw std::runtime_error("Sound file not found: " + filePath.toStdString());
    effect_->setVolume(static_cast<float>(volume));

    // Started: playing. Failed: the file could not be loaded, or nothing
    // happened in time.
    Completion<> started;
    // The context object and timer live in this coroutine's frame, so their connections end when
    // play returns.
    QObject context;
    auto check = [this, started, run]() mutable {
        if (run != run_) {
            started.fail(std::runtime_error("Sound replaced before it started"));
        } else if (effect_->status() == QSoundEffect::Error) {
            started.fail(std::runtime_error("Sound could not be loaded"));
        } else if (effect_->isPlaying()) {
            started.resolve();
        } else if (effect_->status() == QSoundEffect::Ready) {
            effect_->play();
            if (effect_->isPlaying()) started.resolve();
        }
    };
    QObject::connect(effect_.get(), &QSoundEffect::statusChanged, &context, check);
    QObject::connect(effect_.get(), &QSoundEffect::playingChanged, &context, check);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &context,
                     [started]() mutable { started.fail(std::runtime_error("Sound did not start")); });
    timeout.start(kStartTimeoutMs);

    const QUrl source = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    // The same source is not set again, so an already loaded sound stays Ready and the check below
    // can play it right away.
    if (effect_->source() != source) effect_->setSource(source);
    // Needed because a sound that is already Ready sends no further status signal.
    check();
    co_await started;
}

}  // namespace stocura::plugins
