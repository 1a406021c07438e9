// The real audio plug-in on QtMultimedia: a play completes once the sound has
// started (without an audio device it never ends), and fails when the sound
// cannot start.
#include "real/sound_effect_player.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "support/run_task.h"

namespace stocura::testing {
namespace {

// A 0.2 s tone as a 16-bit mono WAV file.
QByteArray toneWav() {
    const int rate = 22050;
    QByteArray samples;
    for (int i = 0; i < rate / 5; ++i) {
        const auto v = static_cast<qint16>(8000 * std::sin(2 * M_PI * 660 * i / rate));
        samples.append(reinterpret_cast<const char*>(&v), 2);
    }
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray wav = "RIFF" + le32(36 + samples.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
                     le32(rate * 2) + le16(2) + le16(16) + "data" + le32(samples.size());
    return wav + samples;
}

class SoundEffectPlayerTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    plugins::SoundEffectPlayer player;
};

TEST_F(SoundEffectPlayerTest, APlayCompletesOnceTheSoundStartedAndAgainForTheNext) {
    const QString tone = write("tone.wav", toneWav());
    EXPECT_NO_THROW(runTask(player.play(tone, 1.0)));
    // The same sound again while the first one still counts as playing.
    EXPECT_NO_THROW(runTask(player.play(tone, 0.5)));
    player.stop();
}

TEST_F(SoundEffectPlayerTest, ASoundThatCannotStartFails) {
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"missing file", dir.filePath("none.wav")},
        {"not a sound", write("broken.wav", QByteArray("this is not a sound file"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(runTask(player.play(c.path, 1.0)), std::runtime_error);
    }
    // A good sound still plays afterwards.
    EXPECT_NO_THROW(runTask(player.play(write("tone.wav", toneWav()), 1.0)));
}

}  // namespace
}  // namespace stocura::testing
