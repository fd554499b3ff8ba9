// Every sound-bank file and every piece of music loads through the engine's own loaders, in
// the format its name gives, and the looping slots run from their end into their start
// without a jump.
#include "engine/audio/KSample.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavChunks.h"
#include "engine/platform/audio/SoundTestDevice.h"
#include "tests/tools/contentgen/ContentFiles.h"
#include "tools/contentgen/Music.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string_view>

namespace {

namespace soundtest = platform::soundtest;

constexpr const char* kEffects[] = {
    "insectexplo.wav",  "simplealienhit.ogg", "explowolf.wav",     "snakedead.ogg",
    "wavestart.ogg",    "shot.wav",           "electric.wav",      "fireball.wav",
    "tir2.ogg",         "fireballhit.wav",    "octopus.wav",       "pump.ogg",
    "weirdxplo.ogg",    "beaming.wav",        "mante.wav",         "worm.ogg",
    "tchoo.wav",        "laser.wav",          "laserguntiny2.ogg", "missile.ogg",
    "flyshot.ogg",      "firewolf.ogg",       "oeuf.wav",          "eyegloup.wav",
    "birth.ogg",        "razorlaser.ogg",     "explowe.ogg",       "teleport.ogg",
    "teleportback.ogg", "firesnake.wav",      "alert.ogg",         "elephant.ogg",
    "laserelph.ogg",    "elephantevil.ogg",   "razor2.ogg",        "gotbonus.wav",
    "gameover.ogg",
};
constexpr const char* kLoops[] = {"electric.wav", "octopus.wav", "pump.ogg",
                                  "beaming.wav",  "tchoo.wav",   "razorlaser.ogg"};
constexpr const char* kMusic[] = {"intro.ogg", "congrats.ogg", "jungle1.ogg",  "jungle2.ogg",
                                  "sea1.ogg",  "sea2.ogg",     "volcano1.ogg", "volcano2.ogg"};

std::string audioPath(const char* name) {
    return dataPath(std::string("audio/") + name);
}
bool isOgg(const char* name) {
    return std::string_view(name).ends_with(".ogg");
}
bool isLoop(const char* name) {
    return std::any_of(std::begin(kLoops), std::end(kLoops),
                       [name](const char* loop) { return std::string_view(loop) == name; });
}

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<std::int16_t> samples; // interleaved
};

// The sound as the engine's decoders see it: the wave file's data chunk, or Vorbis decoded.
bool decode(const char* name, Decoded& sound) {
    if (isOgg(name)) {
        OggDecoder decoder;
        if (!decoder.openFile(audioPath(name).c_str())) return false;
        sound.channels = decoder.channels();
        sound.rate = decoder.rate();
        std::vector<std::uint8_t> block(8192);
        for (long got; (got = decoder.read(block.data(), 8192)) > 0;) {
            for (long i = 0; i + 1 < got; i += 2)
                sound.samples.push_back(static_cast<std::int16_t>(block[i] | block[i + 1] << 8));
        }
        return true;
    }
    const std::vector<std::uint8_t> image = readBytes(audioPath(name));
    const WavChunks chunks = findWavChunks(image);
    if (!chunks.format || chunks.dataBytes <= 0) return false;
    if (chunks.format->formatTag != 1 || chunks.format->bitsPerSample != 16) return false;
    sound.channels = chunks.format->channels;
    sound.rate = static_cast<long>(chunks.format->samplesPerSecond);
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(chunks.dataBytes); i += 2) {
        const std::size_t at = chunks.dataOffset + i;
        sound.samples.push_back(static_cast<std::int16_t>(image[at] | image[at + 1] << 8));
    }
    return true;
}

class OnDemandSound : public testing::Test {
protected:
    void SetUp() override { soundtest::useDevice(soundtest::Device::onDemand, 44100); }
    void TearDown() override { soundtest::useDevice(soundtest::Device::system); }
};

TEST_F(OnDemandSound, EverySoundBankFileLoadsAsTheSoundBankLoadsIt) {
    for (const char* name : kEffects) {
        KSample sample;
        EXPECT_TRUE(sample.load(audioPath(name).c_str(), 0, isLoop(name), 1)) << name;
    }
}

TEST_F(OnDemandSound, EveryPieceOfMusicOpensAsAStream) {
    for (const char* name : kMusic) {
        KSample music;
        EXPECT_TRUE(music.openStream(audioPath(name).c_str())) << name;
    }
}

TEST(SoundFormats, EverySoundIs44100HzAndEveryPieceStereo) {
    for (const char* name : kEffects) {
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << name;
        EXPECT_EQ(sound.rate, 44100) << name;
        EXPECT_FALSE(sound.samples.empty()) << name;
    }
    for (const char* name : kMusic) {
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << name;
        EXPECT_EQ(sound.channels, 2) << name;
        EXPECT_EQ(sound.rate, 44100) << name;
        // Long enough to be a piece, not a jingle.
        EXPECT_GT(sound.samples.size(), std::size_t{20 * 44100 * 2}) << name;
    }
}

double rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// The samples of one channel.
std::vector<std::int16_t> channelOf(const Decoded& sound, std::size_t channel) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = channel; i < sound.samples.size();
         i += static_cast<std::size_t>(sound.channels))
        samples.push_back(sound.samples[i]);
    return samples;
}

// Running from the last sample into the first must look like any step near the seam; a cut
// in the middle of a wave clicks each time round.
TEST(LoopingSounds, RunFromTheirEndIntoTheirStartWithoutAJump) {
    std::vector<const char*> loops(std::begin(kLoops), std::end(kLoops));
    loops.insert(loops.end(), std::begin(kMusic), std::end(kMusic));
    for (const char* name : loops) {
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << name;
        for (std::size_t c = 0; c < static_cast<std::size_t>(sound.channels); ++c) {
            const std::vector<std::int16_t> x = channelOf(sound, c);
            ASSERT_GT(x.size(), std::size_t{200}) << name;
            int nearSeam = 0;
            for (std::size_t i = 1; i < 50; ++i) {
                nearSeam = std::max(nearSeam, std::abs(x[i] - x[i - 1]));
                nearSeam = std::max(nearSeam, std::abs(x[x.size() - i] - x[x.size() - i - 1]));
            }
            EXPECT_LE(std::abs(x.front() - x.back()), 2 * nearSeam + 64)
                << name << " channel " << c;
        }
    }
}

// An effect loops for as long as its alien lives, so its wrap must not stand out even among
// its own steps: no larger than the middle one. A saw wave whose period divides the loop,
// cut at its edge, jumps there by several times that each time round.
TEST(LoopingSounds, EffectsWrapWithAStepNoLargerThanTheirUsualOne) {
    for (const char* name : kLoops) {
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << name;
        const std::vector<std::int16_t> x = channelOf(sound, 0);
        ASSERT_GT(x.size(), std::size_t{2}) << name;
        std::vector<int> steps;
        for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        EXPECT_LE(std::abs(x.front() - x.back()), steps[steps.size() / 2]) << name;
    }
}

// The looping effects play for the whole program at a volume the game sets: each must be as
// loud where it ends as where it starts.
TEST(LoopingSounds, EffectsEndAtTheLevelTheyStart) {
    for (const char* name : kLoops) {
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << name;
        const std::vector<std::int16_t> x = channelOf(sound, 0);
        const std::size_t window = 44100 / 50;
        ASSERT_GT(x.size(), 2 * window) << name;
        const double start = rms(x, 0, window) + 1;
        const double end = rms(x, x.size() - window, window) + 1;
        EXPECT_LT(std::max(start, end) / std::min(start, end), 2.0) << name;
    }
}

// The level pieces play under the effects, so they sit lower than the music heard on its
// own; a piece too peaky to reach its level would show here.
TEST(MusicLevels, LevelPiecesSitUnderThePiecesHeardAlone) {
    for (const char* name : kMusic) {
        Decoded sound;
        ASSERT_TRUE(decode(name, sound)) << name;
        const double level = 20 * std::log10(rms(sound.samples, 0, sound.samples.size()) / 32768);
        const std::string_view piece = name;
        const bool alone = piece == "intro.ogg" || piece == "congrats.ogg";
        EXPECT_NEAR(level, alone ? kAloneLoudness : kInPlayLoudness, 0.5) << name;
    }
}

} // namespace
