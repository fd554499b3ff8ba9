// Watching a replay with control: whatever the watcher does (seeking on and back, pausing,
// changing the speed), every frame of the game is the frame the recording had, and the frames
// shown are the ones asked for.
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/Practice.h"
#include "game/app/ProgramState.h"
#include "game/app/ReplayWatch.h"
#include "game/app/SoundBank.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayStory.h"
#include "game/replay/StateHash.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace seams = platform::seams;

namespace {

constexpr const char* kLevel = R"(level
title "Watched"
levelLength 200
layer
    trigger 300
    segment 150 -60  150 220  450 120  450 280
    alien 3 220 120
    alien 7 300 120
    alien 12 380 120
layer
    trigger 200
    segment 650 -60  650 320  150 280  350 180
    alien 4 260 200
    alien 11 340 200
)";

constexpr int kFrames = 1500;

// USB usages of the watcher's keys.
constexpr std::uint16_t kRight = 79, kLeft = 80, kDown = 81, kUp = 82, kSpace = 44, kEscape = 41;

class WatchingTest : public ::testing::Test {
protected:
    WatchingTest() {
        folder_.writeLevel("watched.lvl", kLevel);
        folder_.writeLevelList(1, 1,
                               "L1=data\\levels\\watched.lvl\nD1=180\nK1=3\n"
                               "L2=data\\levels\\watched.lvl\nD2=180\nK2=3\n");
        folder_.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    }
    ~WatchingTest() override { close(); }

    // A window with what a game needs; the one before is closed first.
    void open() {
        close();
        test_ = std::make_unique<TestDisplay>();
        setProgramFolder(folder_.root().c_str());
        resetProgramState();
        theApp.gameFont =
            std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
        loadSoundBank();
        theApp.preferences.scene = 1;
        theApp.preferences.difficulty = 1;
        loadKamikazePaths(levelState.kamikaze);
        input_ = {};
        seams::setInputSource([this]() -> seams::ScriptedInput& { return input_; });
    }
    void close() {
        if (!test_) return;
        seams::resetAll();
        freeSoundBank();
        test_.reset();
        resetProgramState();
    }

    // kFrames frames of the mouse swaying and firing, Escape held on frame `escapeAt` if any;
    // the state after every frame is kept.
    Replay record(int escapeAt = 0) {
        open();
        int frame = 0;
        std::uint32_t now = 5000;
        seams::setWaitingClock(now, input_);
        seams::setFrameHook([&] {
            ++frame;
            now += 14;
            recorded_.push_back(gameStateHash());
            input_.mouseX = 380 + static_cast<int>(300 * std::sin(frame / 40.0));
            input_.mouseY = 430;
            input_.mouseButton = frame % 2 == 0;
            input_.keysHeld.clear();
            if (frame == escapeAt) input_.keysHeld = {kEscape};
            if (frame == kFrames) theDisplay->requestQuit();
        });
        Replay replay = recordGame([] { playGame(1); });
        open(); // the recording ended in a quit
        return replay;
    }

    ScenarioFolder folder_;
    std::unique_ptr<TestDisplay> test_;
    seams::ScriptedInput input_;
    // recorded_[k] is the state after frame k + 1.
    std::vector<std::uint64_t> recorded_;
};

TEST_F(WatchingTest, SeeksPausesAndSpeedsShowTheRecordedGameAtTheFramesAsked) {
    const Replay replay = record();
    ASSERT_EQ(replay.frames, static_cast<std::uint32_t>(kFrames));

    // Flips of the story's own run first, then of the watching; the watcher's keys are each
    // held for one flip, and a pause is left after a while of turns without a flip.
    const std::map<int, std::uint16_t> presses = {
        {100, kRight},  // ten seconds on: to frame 814
        {900, kLeft},   // ten seconds back: to frame 186, from the game's start
        {1150, kSpace}, // pause at frame 250, left by a press in the pause
        {1200, kUp},     {1201, kUp},   {1230, kDown},
        {1231, kDown},   {1232, kDown}, {1233, kDown}, // x4, then a quarter
        {1300, kEscape},                               // at frame 400
    };
    int flips = 0;
    int readsWithoutFlip = 0;
    std::vector<std::pair<int, bool>> seen; // (frame of its playback, shown)
    bool sameStates = true;
    int playbackStart = 0;
    seams::setFrameHook([&] {
        ++flips;
        readsWithoutFlip = 0;
        const int watched = flips - kFrames;
        if (watched == 901) playbackStart = 900; // the seek back began the game again
        const int frame = watched <= 0 ? flips : watched - playbackStart;
        sameStates =
            sameStates && recorded_[static_cast<std::size_t>(frame - 1)] == gameStateHash();
        if (watched > 0) seen.emplace_back(frame, !platform::drawingSuspended());
        const auto press = presses.find(watched);
        input_.keysHeld.clear();
        if (press != presses.end()) input_.keysHeld = {press->second};
    });
    seams::setInputSource([&]() -> seams::ScriptedInput& {
        // In the pause nothing flips: after a while Space is let go, then pressed for a few
        // reads of the devices (each asks for every key) to leave it.
        ++readsWithoutFlip;
        if (readsWithoutFlip == 1000) input_.keysHeld.clear();
        if (readsWithoutFlip == 5000) input_.keysHeld = {kSpace};
        if (readsWithoutFlip == 10000) input_.keysHeld.clear();
        return input_;
    });
    watchWithControls(replay, 0);

    EXPECT_TRUE(sameStates) << "a frame departed from the recording";
    ASSERT_EQ(seen.size(), 1300u);
    auto shown = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            const auto& [frame, drawn] = seen[static_cast<std::size_t>(i - 1)];
            if (!drawn) return false;
        }
        return true;
    };
    EXPECT_TRUE(shown(1, 100));
    EXPECT_EQ(seen[100], std::make_pair(101, false)) << "the seek's frames are not drawn";
    EXPECT_EQ(seen[812], std::make_pair(813, false));
    EXPECT_TRUE(shown(814, 900)) << "the frame sought, and the ones after it";
    EXPECT_EQ(seen[900], std::make_pair(1, false)) << "a seek back starts the game again";
    EXPECT_EQ(seen[1084], std::make_pair(185, false));
    EXPECT_TRUE(shown(1086, 1300));
}

TEST_F(WatchingTest, TheStoryMarksTheLevelsAndTheDeaths) {
    // Escape empties the ship's energy: a death on the frame after.
    const Replay replay = record(300);
    const ReplayStory story = tellReplay(replay);
    ASSERT_GE(story.levels.size(), 1u);
    EXPECT_EQ(story.levels[0].level, 1);
    EXPECT_EQ(story.levels[0].firstFrame, 1u);
    ASSERT_GE(story.deathFrames.size(), 1u);
    EXPECT_EQ(story.deathFrames[0], 301u);
    int deaths = 0;
    for (const LevelFigures& level : story.levels) deaths += level.deaths;
    EXPECT_EQ(deaths, static_cast<int>(story.deathFrames.size()));
    EXPECT_EQ(story.frames, replay.frames);
}

TEST_F(WatchingTest, ATakeOverIsKeptAsAReplayThatVerifiesWithItsBranchAndItsMark) {
    const Replay replay = record();
    constexpr std::uint16_t kReturn = 40;
    constexpr int kTakeOver = 400, kEnd = 700;
    std::uint32_t now = 90000;
    seams::setWaitingClock(now, input_);
    int flips = 0;
    seams::setFrameHook([&] {
        now += 14;
        const int watched = ++flips - kFrames;
        input_.keysHeld.clear();
        if (watched == kTakeOver) input_.keysHeld = {kReturn};
        // The player's own flying: the other way from the recording's.
        input_.mouseX = 380 - static_cast<int>(250 * std::sin(watched / 25.0));
        input_.mouseY = 400;
        input_.mouseButton = watched % 3 == 0;
        if (watched == kEnd) theDisplay->requestQuit();
    });
    const PlaybackResult result = watchWithControls(replay, 0x5eed);
    ASSERT_TRUE(result.takenOver);

    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(userFolder() + "/replays")) {
        kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    std::string error;
    const auto branch = readReplayFile(kept[0].string(), error);
    ASSERT_TRUE(branch) << error;
    EXPECT_TRUE(branch->takenOver);
    EXPECT_FALSE(branch->practice);
    EXPECT_EQ(branch->sourceReplay, 0x5eedu);
    EXPECT_EQ(branch->branchFrame, static_cast<std::uint32_t>(kTakeOver));
    EXPECT_EQ(branch->frames, static_cast<std::uint32_t>(kEnd));
    EXPECT_EQ(branch->end, ReplayEnd::quit);
    open();
    const PlaybackResult verified = playReplay(*branch, Watching::verify);
    EXPECT_TRUE(verified.verified) << "departed at " << verified.departedAt;
    EXPECT_EQ(verified.score, branch->finalScore);
}

TEST_F(WatchingTest, PractiseALevelFromTheStateTheBestGameHadAsItBegan) {
    const std::string shortLevel =
        folder_.writeLevel("short.lvl", "level\ntitle \"Short\"\nlevelLength 0\nlayer\n"
                                        "    trigger 79\n");
    std::string list;
    for (int n = 1; n <= 6; ++n) list += "L" + std::to_string(n) + "=" + shortLevel + "\n";
    folder_.writeLevelList(1, 1, list);
    keepReplay(record());
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(replaysFolder())) {
        kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);

    const PracticeLevels levels = practiceLevels(kept[0].string());
    ASSERT_GE(levels.levels.size(), 3u) << "the best game reached level 3";
    const LevelFigures& third = levels.levels[2];
    ASSERT_EQ(third.level, 3);
    bool sameStart = false;
    int flips = 0;
    std::uint32_t now = 70000;
    seams::setWaitingClock(now, input_);
    seams::setFrameHook([&] {
        now += 14;
        ++flips;
        if (flips == static_cast<int>(third.firstFrame)) {
            sameStart = gameStateHash() == recorded_[third.firstFrame - 1];
        }
        input_.mouseX = 200 + flips % 300;
        input_.mouseButton = flips % 4 == 0;
        if (flips == static_cast<int>(third.firstFrame) + 200) theDisplay->requestQuit();
    });
    practise(levels, 2, 1, 1, 2, 50);
    EXPECT_TRUE(sameStart) << "level 3's first frame as the best game had it";

    std::optional<Replay> practice;
    for (const auto& entry : std::filesystem::directory_iterator(replaysFolder())) {
        if (entry.path() == kept[0]) continue;
        std::string error;
        practice = readReplayFile(entry.path().string(), error);
    }
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->practice);
    EXPECT_FALSE(practice->takenOver);
    EXPECT_EQ(practice->practiceLevel, 3);
    EXPECT_EQ(practice->speedPercent, 50);
    EXPECT_EQ(practice->branchFrame, third.firstFrame);
    EXPECT_EQ(practice->sourceReplay, levels.bestIdentity);
    EXPECT_FALSE(countsAsBest(*practice));
    open();
    EXPECT_TRUE(playReplay(*practice, Watching::verify).verified);
}

} // namespace
