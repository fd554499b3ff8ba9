#include "engine/audio/KSample.h"
#include "engine/platform/TestSeams.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The fixtures are 8000 Hz stereo, so one part of the stream buffer is 4096 frames; "piece"
// lasts about one part and a half, "short" less than one.
constexpr int kRingParts = static_cast<int>(StreamRing::kPartCount);
constexpr std::int32_t kMusicAtFull = -200; // volume 100 under master 100

class KSampleStreamTest : public ::testing::Test {
protected:
    KSampleStreamTest() {
        platform::seams::setMessageBoxSink(
            [this](const std::string& caption, const std::string& text) {
                boxes_.push_back(caption + ": " + text);
            });
    }
    ~KSampleStreamTest() override { platform::seams::setMessageBoxSink(nullptr); }

    OnDemandAudio audio_{8000};
    std::vector<std::string> boxes_;
};

std::vector<std::int16_t> pieceSamples(const char* name) {
    return samplesOf(readBytes(fixture((std::string(name) + ".raw").c_str())));
}

// What `parts` parts of the buffer carry from the music's start: the piece over and over,
// each end running straight into the next beginning, or once and then silence.
std::vector<std::int16_t> expectedParts(const std::vector<std::int16_t>& piece, int parts,
                                        bool looping = true) {
    std::vector<std::int16_t> out;
    const std::size_t samples = static_cast<std::size_t>(kStreamPartFrames) * 2 * parts;
    for (std::size_t i = 0; i < samples; ++i) {
        const bool heard = looping || i < piece.size();
        out.push_back(heard ? atVolume(piece[i % piece.size()], kMusicAtFull) : 0);
    }
    return out;
}

// The longest run of frames that are silent in both channels.
int longestSilence(const std::vector<std::int16_t>& samples) {
    int longest = 0;
    int run = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        run = samples[i] == 0 && samples[i + 1] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(KSampleStreamTest, ALoopingPieceRunsOnFromItsFirstSampleWithoutAGap) {
    // Each seam of "piece" falls inside a part, and a part holds several of "short". Played
    // all but one part at a time, the device gets ahead of the thread as far as the ring
    // allows: every refill comes that late, and still nothing is lost.
    struct Case {
        const char* name;
        int partsAtOnce;
    };
    for (const Case c : {Case{"piece", 1}, Case{"short", 1}, Case{"piece", kRingParts - 1}}) {
        const auto piece = pieceSamples(c.name);
        KSample music;
        ASSERT_TRUE(music.openStream(fixture((std::string(c.name) + ".ogg").c_str()).c_str()));
        music.setVolume(100);
        music.playStream(true);
        EXPECT_TRUE(music.isPlaying());
        std::vector<std::int16_t> heard;
        int parts = 0;
        for (; parts < 3 * kRingParts; parts += c.partsAtOnce) {
            const auto some = playStreamParts(c.partsAtOnce);
            heard.insert(heard.end(), some.begin(), some.end());
        }
        EXPECT_LE(longestSilence(heard), 1) << c.name;
        EXPECT_TRUE(heard == expectedParts(piece, parts)) << c.name << " " << c.partsAtOnce;
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(KSampleStreamTest, PlayingAgainStartsFromTheBeginning) {
    const auto piece = pieceSamples("piece");
    KSample music;
    ASSERT_TRUE(music.openStream(fixture("piece.ogg").c_str()));
    music.setVolume(100);
    music.playStream(true);
    playStreamParts(3);
    music.playStream(true);
    EXPECT_EQ(soundtest::buffers()[0].position, 0u);
    EXPECT_TRUE(playStreamParts() == expectedParts(piece, 1));
}

TEST_F(KSampleStreamTest, AStreamThatDoesNotLoopStopsOnceItsEndWasHeard) {
    const auto piece = pieceSamples("piece");
    KSample music;
    ASSERT_TRUE(music.openStream(fixture("piece.ogg").c_str()));
    music.setVolume(100);
    music.playStream(false);
    // The piece ends in the second part; the stream stops once the position has left it.
    EXPECT_TRUE(mixFrames(2 * kStreamPartFrames) == expectedParts(piece, 2, false));
    EXPECT_TRUE(eventually([&] { return !music.isPlaying(); }));
    EXPECT_EQ(mixFrames(kStreamPartFrames), std::vector<std::int16_t>(kStreamPartFrames * 2, 0));
}

TEST_F(KSampleStreamTest, TheMusicMasterReachesAPlayingStreamAndTheEffectsMasterDoesNot) {
    KSample music;
    ASSERT_TRUE(music.openStream(fixture("piece.ogg").c_str()));
    music.setVolume(100);
    music.playStream(true);
    auto volume = [] { return soundtest::buffers()[0].volume; };
    EXPECT_EQ(volume(), -200);
    KSample::setMasterVolumes(-1, 0);
    music.setVolume(100);
    EXPECT_EQ(volume(), -200);
    KSample::setMasterVolumes(50, -1);
    EXPECT_TRUE(eventually([&] { return volume() == -1862; }));
    KSample::setMasterVolumes(0, -1);
    EXPECT_TRUE(eventually([&] { return volume() == -10000; }));
}

TEST_F(KSampleStreamTest, DestroyingAPlayingStreamEndsItsThreadFirst) {
    // Under the sanitizers a thread outliving its events or its sample shows up here.
    for (int round = 0; round < 20; ++round) {
        auto music = std::make_unique<KSample>();
        ASSERT_TRUE(music->openStream(fixture("short.ogg").c_str()));
        music->playStream(true);
        if (round % 2 == 1) mixFrames(kStreamPartFrames + 1); // a refill may be under way
        music.reset();
        EXPECT_TRUE(soundtest::buffers().empty());
    }
}

TEST_F(KSampleStreamTest, LoadingAnotherSoundEndsAPlayingStream) {
    KSample sample;
    ASSERT_TRUE(sample.openStream(fixture("piece.ogg").c_str()));
    sample.playStream(true);
    ASSERT_TRUE(sample.load(fixture("tone.wav").c_str(), 100, false, 1));
    EXPECT_FALSE(sample.isPlaying());
    const auto buffers = soundtest::buffers();
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0].size, 800u);
    KSample::setMasterVolumes(-1, 50); // an effect now, under the effects master
    sample.play();
    EXPECT_EQ(soundtest::buffers()[0].volume, -1862);
    ASSERT_TRUE(sample.openStream(fixture("short.ogg").c_str()));
    sample.playStream(true);
    ASSERT_TRUE(sample.openStream(fixture("piece.ogg").c_str()));
    EXPECT_FALSE(sample.isPlaying());
}

TEST_F(KSampleStreamTest, AFileThatIsNotOggVorbisIsReportedOncePerRequest) {
    TempFolder folder;
    auto cut = readBytes(fixture("piece.ogg"));
    cut.resize(60); // shorter than its headers
    writeBytes(folder.path() / "cut.ogg", cut);
    writeBytes(folder.path() / "tone.ogg", readBytes(fixture("tone.wav")));
    KSample music;
    for (const char* name : {"cut.ogg", "tone.ogg", "cut.ogg"}) {
        EXPECT_FALSE(music.openStream(folder.file(name).c_str())) << name;
        music.playStream(true);
        EXPECT_FALSE(music.isPlaying());
    }
    const std::string box = "error: error could not detect ogg file";
    EXPECT_EQ(boxes_, (std::vector<std::string>{box, box, box}));

    EXPECT_FALSE(music.openStream(folder.file("missing.ogg").c_str()));
    writeBytes(folder.path() / "empty.ogg", {});
    EXPECT_FALSE(music.openStream(folder.file("empty.ogg").c_str()));
    EXPECT_EQ(boxes_.size(), 3u); // a missing or empty file is silent
}

TEST_F(KSampleStreamTest, WithoutADeviceAStreamStaysSilent) {
    soundtest::useDevice(soundtest::Device::none);
    KSample music;
    EXPECT_FALSE(music.openStream(fixture("piece.ogg").c_str()));
    music.playStream(true);
    EXPECT_FALSE(music.isPlaying());
}

} // namespace
