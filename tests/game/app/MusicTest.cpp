/*
 * Plays pieces through playMusic() and reads the outcome from the shared `sounds` state and from
 * the test support's list of buffers, which tells position, volume and whether a buffer plays. The
 * audio device mixes on demand, so a test moves a stream on by calling playStreamParts(). What
 * would pop up as a message box is gathered in the fixture instead.
 */
#include "game/app/Music.h"

#include "engine/audio/KSample.h"
#include "engine/platform/TestSeams.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace {

class MusicTest : public ::testing::Test {
protected:
    MusicTest() {
        platform::seams::setMessageBoxSink(
            [this](const std::string&, const std::string& text) { boxes_.push_back(text); });
    }
    ~MusicTest() override {
        // stopMusic() keeps the remembered path, so that is cleared separately; otherwise the next
        // test would begin with this one's piece. Both happen before audio_ is destroyed, while
        // the device is still there.
        stopMusic();
        sounds.currentMusicPath.clear();
        // The sink holds `this` and must not outlive the fixture.
        platform::seams::setMessageBoxSink(nullptr);
    }

    OnDemandAudio audio_{8000};
    std::vector<std::string> boxes_;
};

TEST_F(MusicTest, TheSamePieceTwicePlaysOnWithoutARestart) {
    const std::string piece = fixture("piece.ogg");
    playMusic(piece.c_str());
    KSample* first = sounds.currentMusic;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(playStreamParts().empty());
    const auto position = soundtest::buffers()[0].position;
    // Were the position still 0, playing on and restarting would look the same below.
    EXPECT_NE(position, 0u);
    playMusic(piece.c_str());
    EXPECT_EQ(sounds.currentMusic, first);
    EXPECT_EQ(soundtest::buffers()[0].position, position);
}

TEST_F(MusicTest, AnotherPieceReplacesTheOldOneFromItsBeginning) {
    playMusic(fixture("piece.ogg").c_str());
    EXPECT_FALSE(playStreamParts().empty());
    const std::string other = fixture("short.ogg");
    playMusic(other.c_str());
    EXPECT_EQ(sounds.currentMusicPath, other);
    const auto buffers = soundtest::buffers();
    ASSERT_EQ(buffers.size(), 1u); // the old music is gone
    EXPECT_EQ(buffers[0].position, 0u);
    EXPECT_TRUE(buffers[0].playing);
    EXPECT_EQ(buffers[0].volume, -200); // volume 100 under the music master
}

TEST_F(MusicTest, StoppingKeepsThePathAndTheSamePieceMayStartAgain) {
    const std::string piece = fixture("piece.ogg");
    playMusic(piece.c_str());
    stopMusic();
    EXPECT_EQ(sounds.currentMusic, nullptr);
    EXPECT_EQ(sounds.currentMusicPath, piece);
    EXPECT_TRUE(soundtest::buffers().empty());
    playMusic(piece.c_str());
    ASSERT_NE(sounds.currentMusic, nullptr);
    EXPECT_TRUE(sounds.currentMusic->isPlaying());
}

TEST_F(MusicTest, MusicKeepsItsOwnMasterWhenEffectsAreOff) {
    KSample::setMasterVolumes(50, 0);
    playMusic(fixture("piece.ogg").c_str());
    EXPECT_EQ(soundtest::buffers()[0].volume, -1862);
}

TEST_F(MusicTest, AMissingPieceIsSilentAndAFileThatIsNotOggIsReported) {
    playMusic("/nonexistent/music.ogg");
    // A sample exists even when the file is not found; it just does not play.
    ASSERT_NE(sounds.currentMusic, nullptr);
    EXPECT_FALSE(sounds.currentMusic->isPlaying());
    EXPECT_TRUE(boxes_.empty());
    playMusic(fixture("tone.wav").c_str());
    EXPECT_FALSE(sounds.currentMusic->isPlaying());
    EXPECT_EQ(boxes_, (std::vector<std::string>{"error could not detect ogg file"}));
}

} // namespace
