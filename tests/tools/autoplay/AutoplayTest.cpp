/*
 * Plays whole games through runAutoplay inside a scenario folder and checks the results, the
 * printed report and the recorded sound. The fixture prepares one small level, a two-entry level
 * list and a dive path before each test, and a test may overwrite the list to change what is
 * played. All runs of a test write to the same progress stream, which is printed when a run fails
 * to finish.
 */
#include "tools/autoplay/Autoplay.h"

#include "tests/support/ScenarioFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// Holds four aliens, which is where the minimum of four kills per level in the first test comes
// from; removing one means changing that check.
constexpr const char* kWave = R"(level
title "Practice"
levelLength 200
layer
    trigger 280
    segment 100 -60  100 200  400 100  400 250
    alien 4 250 100
    alien 4 300 100
    alien 11 350 100
    alien 13 400 100
)";

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        folder.writeLevel("practice.lvl", kWave);
        // Both entries name the same level file and differ only in their D and K values.
        folder.writeLevelList(1, 1,
                              "L1=data\\levels\\practice.lvl\nD1=1500\nK1=1\n"
                              "L2=data\\levels\\practice.lvl\nD2=1200\nK2=2\n");
        folder.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    }

    ScenarioFolder folder;
    std::ostringstream progress;
};

TEST_F(AutoplayTest, PlaysAShortListToItsEndingWithALinePerLevel) {
    const AutoplayResult result = runAutoplay(AutoplayOptions{}, progress);
    ASSERT_TRUE(result.finished) << progress.str();
    ASSERT_EQ(result.levels.size(), 2u);
    // Levels are numbered from 1 in the result while the vector starts at 0, so index 0 must
    // report level 1.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(result.levels[i].level, i + 1);
        EXPECT_GT(result.levels[i].frames, 100);
        EXPECT_GE(result.levels[i].kills, 4) << "every alien of the wave was shot";
    }
    EXPECT_GT(result.levels[1].score, result.levels[0].score);

    std::ostringstream out;
    printResult(result, out);
    // regex_match must cover the entire text, so exactly two level lines followed by "finished"
    // pass, and any extra output fails.
    const std::regex shape("(level \\d+: frames \\d+, energy lost \\d+\\.\\d, lives lost \\d+, "
                           "kills \\d+, score \\d+\\n){2}finished\\n");
    EXPECT_TRUE(std::regex_match(out.str(), shape)) << out.str();
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame) {
    AutoplayOptions options;
    options.seed = 7;
    options.levels = 1;
    // Both runs happen in one process, so state left behind by the first would show up as a
    // difference in the second.
    const AutoplayResult first = runAutoplay(options, progress);
    const AutoplayResult second = runAutoplay(options, progress);
    ASSERT_EQ(first.levels.size(), 1u);
    ASSERT_EQ(second.levels.size(), 1u);
    EXPECT_TRUE(first.finished);
    EXPECT_EQ(first.levels[0].frames, second.levels[0].frames);
    EXPECT_EQ(first.levels[0].score, second.levels[0].score);
}

TEST_F(AutoplayTest, ARunThatRunsOutOfFramesIsNotFinished) {
    AutoplayOptions options;
    // Level count and seed stay at their defaults, so the frame limit is the only option changed
    // from the full playthrough above.
    options.maxFrames = 300;
    const AutoplayResult result = runAutoplay(options, progress);
    EXPECT_FALSE(result.finished);
    std::ostringstream out;
    printResult(result, out);
    EXPECT_NE(out.str().find("not finished\n"), std::string::npos) << out.str();
}

// The music and the effects recorded apart add up to the whole mix, sample for sample: the
// way the mix levels are measured. Each run plays the same game, however many came before.
TEST_F(AutoplayTest, RecordsTheSoundWholeOrWithoutTheMusicOrTheEffects) {
    // Replaces the fixture's list with a single level that names a music file, so that there is
    // music to record.
    folder.writeLevelList(1, 1, "L1=data\\levels\\practice.lvl\nM1=data\\audio\\jungle1.ogg\n");
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::vector<std::vector<std::int16_t>> sounds;
    for (const auto mute : {AutoplayOptions::Mute::none, AutoplayOptions::Mute::music,
                            AutoplayOptions::Mute::effects}) {
        AutoplayOptions options;
        options.levels = 1;
        options.mute = mute;
        // The process id keeps parallel test processes from sharing a file; the three runs reuse
        // the name, as each removes the file after reading it.
        options.soundFile = (base / ("oruvek-autoplay-" + std::to_string(::getpid()) + ".raw"));
        const AutoplayResult result = runAutoplay(options, progress);
        ASSERT_TRUE(result.finished && !result.soundFailed) << progress.str();
        std::ifstream in(options.soundFile, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove(options.soundFile);
        const long frames = result.levels[0].frames;
        // Dividing by 4 counts groups of two 16-bit samples, and about 617.4 groups are expected
        // per game frame. A run of 1000 frames should give 617400, give or take 2468, or roughly
        // four frames of sound.
        EXPECT_NEAR(static_cast<double>(bytes.size()) / 4, static_cast<double>(frames) * 617.4,
                    617 * 4);
        sounds.emplace_back(bytes.size() / 2);
        std::memcpy(sounds.back().data(), bytes.data(), bytes.size());
    }
    // The names follow the loop's order: muting the music leaves the effects in sounds[1], and
    // muting the effects leaves the music in sounds[2].
    const auto& [mix, effects, music] = std::tie(sounds[0], sounds[1], sounds[2]);
    ASSERT_EQ(mix.size(), effects.size());
    ASSERT_EQ(mix.size(), music.size());
    auto loudest = [](const std::vector<std::int16_t>& s) {
        // Samples are widened to int before abs, so -32768 becomes 32768 instead of overflowing 16
        // bits.
        return std::abs(*std::max_element(s.begin(), s.end(),
                                          [](int a, int b) { return std::abs(a) < std::abs(b); }));
    };
    // Two silent recordings would also add up to a silent mix, so each part must first prove that
    // it is audible.
    EXPECT_GT(loudest(effects), 1000);
    EXPECT_GT(loudest(music), 1000);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // A difference of one is allowed: a mix of 1200 against 700 and 501 gives -1 and passes,
        // while 502 would fail.
        ASSERT_LE(std::abs(mix[i] - effects[i] - music[i]), 1) << "sample " << i;
    }
}

} // namespace
