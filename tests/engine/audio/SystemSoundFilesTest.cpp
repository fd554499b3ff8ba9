// Ogg Vorbis files made by other encoders, where the machine has Debian's freedesktop sound
// theme installed: the effect path and the stream path must decode them to the same sound.
#include "engine/audio/KSample.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr const char* kThemeFolder = "/usr/share/sounds/freedesktop/stereo/";

TEST(SystemSoundFilesTest, EffectAndStreamDecodeThemeSoundsAlike) {
    OnDemandAudio audio(44100); // the theme's rate, so that frames map one to one
    TempFolder folder;
    int tried = 0;
    for (const char* name : {"bell", "complete", "dialog-warning"}) {
        const std::string theme = std::string(kThemeFolder) + name + ".oga";
        if (!std::filesystem::exists(theme)) continue;
        ++tried;
        const std::string copy = folder.file(std::string(name) + ".ogg"); // Ogg by its name
        std::filesystem::copy_file(theme, copy);

        std::vector<std::int16_t> effectSound;
        std::size_t pieceSamples = 0; // a looping stream runs on into its start after these
        {
            KSample effect;
            ASSERT_TRUE(effect.load(copy.c_str(), 100, false, 1)) << name;
            pieceSamples = soundtest::buffers()[0].size / 2;
            effect.play();
            effectSound = mixFrames(2 * kStreamPartFrames);
        }
        KSample music;
        ASSERT_TRUE(music.openStream(copy.c_str())) << name;
        music.setVolume(100);
        music.playStream(true);
        auto streamed = playStreamParts(2);
        streamed.resize(std::min(streamed.size(), pieceSamples));
        effectSound.resize(streamed.size());
        EXPECT_TRUE(streamed == effectSound) << name;
    }
    if (tried == 0) GTEST_SKIP() << "sound-theme-freedesktop is not installed";
}

} // namespace
