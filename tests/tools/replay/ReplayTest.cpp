// Replays: a game recorded in a real window, its frames slowed on purpose and its sound on a
// device that plays in real time, is played again headless and in a window frame for frame;
// a changed input departs at the first hash after it; bad files are refused with a reason.
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/AttractDemo.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/ProgramState.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/StateHash.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"
#include "tools/autoplay/HeadlessGame.h"
#include "tools/replay/ReplayTool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace seams = platform::seams;

namespace {

// Two waves of aliens of several kinds, which fire, play their sounds and dive.
constexpr const char* kLevel = R"(level
title "Replayed"
levelLength 320
layer
    trigger 390
    segment 150 -60  150 220  450 120  450 280
    alien 3 220 120
    alien 7 300 120
    alien 12 380 120
    alien 14 460 120
layer
    trigger 220
    segment 650 -60  650 320  150 280  350 180
    alien 4 260 200
    alien 11 340 200
    alien 20 420 200
    alien 6 500 200
)";

// The frame hook asks the window to quit at this frame, and the first test expects the replay to
// hold exactly as many.
constexpr int kFrames = 700;
constexpr int kEscapeIndex = 24;

void loadGameFont() {
    theApp.gameFont =
        std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
}

class ReplayTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the level file that one test rewrites is
    // whole again for the next.
    ReplayTest() {
        folder_.writeLevel("replayed.lvl", kLevel);
        folder_.writeLevelList(1, 1, "L1=data\\levels\\replayed.lvl\nD1=180\nK1=3\n");
        folder_.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    }

    // A game of kFrames frames in a real window, the mouse swaying and firing; every
    // `slowEvery`-th frame takes 30 ms more while the sound device plays on in real time.
    Replay recordInAWindow(int slowEvery) {
        // Declared outside the block so that it outlives the window, which closes before the
        // program state is reset below.
        Replay replay;
        {
            TestDisplay test;
            setProgramFolder(folder_.root().c_str());
            resetProgramState();
            loadGameFont();
            loadSoundBank();
            theApp.preferences.scene = 1;
            theApp.preferences.difficulty = 1;
            loadKamikazePaths(levelState.kamikaze);
            seams::ScriptedInput input;
            int frame = 0;
            // The first test expects this value as the replay's first seed, so the level has to
            // load before the hook below moves the clock.
            std::uint32_t now = 5000;
            // A wait for a person lets go of the button, as a person would.
            seams::setClock([&] { return now; },
                            [&](std::uint32_t ms) {
                                // A wait only moves the scripted clock on and takes no real time.
                                now += ms;
                                input.mouseButton = false;
                            });
            seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
            // Each call closes one frame: it hashes the state the frame left, then sets the input
            // that the next frame will read.
            seams::setFrameHook([&] {
                ++frame;
                // The game's time grows by 14 ms a frame however long the frame really took, so
                // the sleep below never shows on this clock.
                now += 14;
                // Recording appends without clearing, so a test can record only once before play()
                // empties the list.
                hashes_.push_back(gameStateHash());
                // With 3 this sleeps on 233 of the 700 frames, about seven seconds in all; with
                // 1000 it never sleeps, as the game ends first.
                if (frame % slowEvery == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                // The pointer swings between 80 and 680 and comes back about every 251 frames (40
                // times two pi).
                input.mouseX = 380 + static_cast<int>(300 * std::sin(frame / 40.0));
                input.mouseY = 430;
                // Down on even frames and up on odd ones, so there is a new press every second
                // frame.
                input.mouseButton = frame % 2 == 0;
                if (frame == kFrames) theDisplay->requestQuit();
            });
            replay = recordGame([] { playGame(1); });
            freeSoundBank();
            // The clock, input and frame hooks refer to locals of this block, so they are taken
            // out while those still exist.
            seams::resetAll();
        }
        resetProgramState();
        return replay;
    }

    // The replay played again; the hash of every frame is kept.
    PlaybackResult play(const Replay& replay, platform::Backend backend, int slowEvery = 0) {
        // This drops the hashes of the recording too; a test that wants to compare must copy them
        // first.
        hashes_.clear();
        auto keep = [&] {
            // The counter lives in the hook itself and so starts at 0 for each playback.
            seams::setFrameHook([&, frame = 0]() mutable {
                hashes_.push_back(gameStateHash());
                // With 0 the test stops before the remainder is taken, which would otherwise
                // divide by zero.
                if (slowEvery && ++frame % slowEvery == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                }
            });
        };
        PlaybackResult result;
        if (backend == platform::Backend::headless) {
            // Declared before the headless game, whose message box sink keeps a reference to it
            // until its destructor resets the seams.
            std::ostringstream messages;
            // The sound device is opened or left out as the replay's own flag says.
            HeadlessGame headless(messages, replay.sound);
            keep();
            result = playReplay(replay, Watching::verify);
        } else {
            TestDisplay test;
            setProgramFolder(folder_.root().c_str());
            resetProgramState();
            loadGameFont();
            loadSoundBank();
            keep();
            result = playReplay(replay, Watching::verify);
            freeSoundBank();
            // The headless branch needs no such call, as the destructor of HeadlessGame makes it.
            seams::resetAll();
        }
        resetProgramState();
        return result;
    }

    ScenarioFolder folder_;
    // One hash a frame, from the latest recording or playback.
    std::vector<std::uint64_t> hashes_;
};

// The recording sleeps on every third frame, the headless playback on none and the windowed one on
// every fourth. Equal hashes in all three show that neither real time nor the progress of the
// sound device reaches the game's state.
TEST_F(ReplayTest, ASlowedWindowGameIsReplayedFrameForFrameHeadlessAndInAWindow) {
    const Replay replay = recordInAWindow(3);
    const std::vector<std::uint64_t> recorded = hashes_;
    ASSERT_EQ(replay.frames, static_cast<std::uint32_t>(kFrames));
    // Stops the test here when there are no seeds, since the next line reads the first one.
    ASSERT_FALSE(replay.seeds.empty());
    EXPECT_EQ(replay.seeds[0], 5000u) << "the clock at the first level's load";

    const PlaybackResult headless = play(replay, platform::Backend::headless);
    EXPECT_TRUE(headless.verified);
    EXPECT_EQ(headless.score, replay.finalScore);
    // Comparing the whole lists also catches a playback that runs more or fewer frames than the
    // recording.
    EXPECT_EQ(hashes_, recorded);

    const PlaybackResult windowed = play(replay, platform::Backend::sdl, 4);
    EXPECT_TRUE(windowed.verified);
    EXPECT_EQ(hashes_, recorded);
}

TEST_F(ReplayTest, AChangedInputDepartsAtTheFirstHashAfterIt) {
    Replay replay = recordInAWindow(1000);
    // The untouched replay has to verify first, so that the departure below can only come from the
    // changed key.
    ASSERT_TRUE(play(replay, platform::Backend::headless).verified);
    replay.moments[200].setKey(kEscapeIndex, true); // the ship's energy goes at frame 201
    const PlaybackResult result = play(replay, platform::Backend::headless);
    EXPECT_FALSE(result.verified);
    // The state differs from frame 201 on, but a playback can notice it only where the replay
    // holds a hash, and the next one is at 240.
    EXPECT_EQ(result.departedAt, 240u);
}

// The tool's exit code is 0 for a replay that verifies, 1 for one that departs and 2 for one it
// refuses to play. Only a refusal is looked for in the error stream; the other results are read
// from the normal output.
TEST_F(ReplayTest, TheToolVerifiesAndRefusesWithTheFileAndTheReason) {
    const Replay replay = recordInAWindow(1000);
    const std::string path = (folder_.root() / "game.replay").string();
    ASSERT_TRUE(writeReplayFile(path, replay));
    auto run = [&](const char* command, const std::string& file, std::string& out,
                   std::string& err) {
        std::ostringstream o, e;
        // The argument list needs writable characters, so the file name is copied into a string
        // that lives until the tool returns.
        std::string p = file;
        char* argv[] = {const_cast<char*>("oru-vek-replay"), const_cast<char*>(command), p.data()};
        const int code = runReplayTool(3, argv, o, e);
        out = o.str();
        err = e.str();
        return code;
    };
    std::string out, err;
    EXPECT_EQ(run("verify", path, out, err), 0) << err;
    EXPECT_NE(out.find("verified"), std::string::npos) << out;
    EXPECT_NE(out.find("score " + std::to_string(replay.finalScore)), std::string::npos) << out;
    EXPECT_EQ(run("info", path, out, err), 0);
    EXPECT_NE(out.find("score: " + std::to_string(replay.finalScore)), std::string::npos) << out;

    Replay departing = replay;
    // The key goes down in moment 100, and the next hash after that is at frame 120.
    departing.moments[100].setKey(kEscapeIndex, true);
    ASSERT_TRUE(writeReplayFile(path, departing));
    EXPECT_EQ(run("verify", path, out, err), 1);
    EXPECT_NE(out.find("departed at frame 120"), std::string::npos) << out;

    // Another level list: the level file changed since.
    ASSERT_TRUE(writeReplayFile(path, replay));
    // The list file itself stays the same and only a level it names gains an alien, so the check
    // must cover the contents of the levels.
    folder_.writeLevel("replayed.lvl", std::string(kLevel) + "    alien 5 500 180\n");
    EXPECT_EQ(run("verify", path, out, err), 2);
    EXPECT_EQ(err, "oru-vek-replay: " + path +
                       ": recorded on another level list than this data "
                       "folder's\n");
    Replay other = replay;
    other.gameVersion = "0.0";
    ASSERT_TRUE(writeReplayFile(path, other));
    // The level file is still the changed one, so this replay could be refused on two grounds; the
    // version has to be reported all the same.
    EXPECT_EQ(run("verify", path, out, err), 2);
    EXPECT_NE(err.find(path + ": recorded by Oru-Vek 0.0"), std::string::npos) << err;
    EXPECT_EQ(run("verify", path + ".missing", out, err), 2);
    EXPECT_NE(err.find(".missing: cannot be read"), std::string::npos) << err;
}

// The clock is held at 0 throughout, so the wait before the demo can only be counted in frames.
// The hook notes when a ship first appears, presses a key 100 frames later, and then watches for
// the ship to go and for any game that follows.
TEST_F(ReplayTest, TheDemoStartsAfterThirtySecondsOfAnUntouchedMenuAndAKeyEndsIt) {
    const auto demos = folder_.root() / "data" / "demos";
    std::filesystem::create_directories(demos);
    // The recording opens and closes its own window inside this call, before the test opens the
    // one below.
    ASSERT_TRUE(writeReplayFile((demos / "scene1.replay").string(), recordInAWindow(1000)));
    TestDisplay test;
    setProgramFolder(folder_.root().c_str());
    resetProgramState();
    loadSoundBank();
    seams::ScriptedInput input;
    // The pointer is set once and then left alone, so the menu sees no movement.
    input.mouseX = 600;
    input.mouseY = 100;
    // A wait for a person lets go of every key, as a person would.
    seams::setClock([] { return 0u; }, [&](std::uint32_t) { input.keysHeld.clear(); });
    seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
    int frame = 0, demoStart = 0, demoEnd = 0, pressed = 0;
    bool gameAfterDemo = false;
    seams::setFrameHook([&] {
        ++frame;
        // A ship exists only while a game or a demo runs, which is how the hook tells them from
        // the menu.
        const bool playing = game.ship != nullptr;
        if (playing && demoStart == 0) demoStart = frame;
        if (demoStart && frame == demoStart + 100) {
            // The hook never lets go of this key, so it may still be down when the menu returns;
            // that is the case the last check covers.
            input.keysHeld = {40}; // Return, which in the menu would start a game
            pressed = frame;
        }
        if (demoStart && !playing && demoEnd == 0) demoEnd = frame;
        if (demoEnd && playing) gameAfterDemo = true;
        // Runs 100 frames past the demo to give a stray game time to start; frame 4000 ends a run
        // in which the demo never came or never stopped.
        if (frame == 4000 || (demoEnd && frame == demoEnd + 100)) theDisplay->requestQuit();
    });
    runScreens();
    seams::resetAll();
    freeSoundBank();
    // The menu's fade-in, its untouched frames, its fade-out, and the demo's first frame.
    EXPECT_GE(demoStart, 25 + kAttractFrames);
    EXPECT_LE(demoStart, 25 + kAttractFrames + 30);
    // If the demo never started or never ended, demoEnd is still 0 and this fails.
    EXPECT_GT(demoEnd, pressed);
    EXPECT_LE(demoEnd, pressed + 2);
    EXPECT_FALSE(gameAfterDemo) << "the key that ended the demo is not the menu's";
}

TEST(ReplayFileTest, EveryFieldComesBackAndEachKindOfDamageHasItsReason) {
    Replay replay;
    replay.gameVersion = gameVersionText();
    replay.scene = 2;
    replay.difficulty = 3;
    replay.skill = 1;
    replay.gamepad = true;
    // Eight different bytes, so that a swapped or lost byte shows.
    replay.levelList = 0x0123456789ABCDEFULL;
    replay.recordedAt = 1'800'000'000;
    replay.end = ReplayEnd::gaveUp;
    replay.finalScore = 51234;
    // The second seed is above 2,147,483,647 and would come back wrong if it were read as a signed
    // 32-bit number.
    replay.seeds = {7, 4'000'000'000u};
    // The 65 even steps store their frame twice, which gives 195 moments with both repeats and
    // changes among them.
    for (int i = 0; i < 130; ++i) {
        InputFrame frame;
        frame.setKey(i % 93, i % 3 == 0);
        // Climbs by 3 to 177, then jumps to -640 at step 60, so small steps, a large one and
        // negative positions are all stored.
        frame.mouseX = static_cast<std::int16_t>(i < 60 ? i * 3 : -700 + i);
        frame.mouseY = 430;
        frame.mouseButton = i % 7 < 3;
        frame.joystick = i > 100;
        // Reaches 64500 at step 129, which still fits 16 unsigned bits but not signed ones.
        frame.joystickX = static_cast<std::uint16_t>(i * 500);
        frame.joystickButtons = i > 120 ? 3u : 0u;
        replay.moments.push_back(frame);
        if (i % 2 == 0) replay.moments.push_back(frame);
    }
    // Fewer than the 195 moments: the two numbers are stored apart and need not agree.
    replay.frames = 125;
    replay.hashes = {11, 22};
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    std::string error;
    const auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->gameVersion, replay.gameVersion);
    EXPECT_EQ(std::tie(back->scene, back->difficulty, back->skill, back->gamepad, back->levelList,
                       back->recordedAt, back->end, back->finalScore, back->frames),
              std::tie(replay.scene, replay.difficulty, replay.skill, replay.gamepad,
                       replay.levelList, replay.recordedAt, replay.end, replay.finalScore,
                       replay.frames));
    EXPECT_EQ(back->seeds, replay.seeds);
    EXPECT_EQ(back->hashes, replay.hashes);
    EXPECT_TRUE(back->moments == replay.moments);

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // Each damage has to give its own reason. A changed first byte or format number would also
    // break the checksum, so those checks must come before it, and a cut file must be told from a
    // damaged one.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "empty"},
        {"cut in the magic", [](auto& b) { b.resize(5); }, "cut short"},
        {"cut in the input", [](auto& b) { b.resize(b.size() - 9); }, "cut short"},
        {"foreign", [](auto& b) { b[0] = 'P'; }, "not an Oru-Vek replay"},
        {"another format", [](auto& b) { b[8] = 2; },
         "replay format 2, this program reads format 1"},
        {"a byte flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; },
         "damaged (its checksum does not match)"},
        {"bytes after it", [](auto& b) { b.push_back(0); }, "has bytes after its end"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that damage does not add up.
        std::vector<std::uint8_t> damaged = bytes;
        c.damage(damaged);
        error.clear();
        EXPECT_FALSE(decodeReplay(damaged, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    // Encoded afresh, so its checksum matches and only the check of the ranges can refuse it;
    // scene 2 was accepted above.
    Replay outOfRange = replay;
    outOfRange.scene = 3;
    EXPECT_FALSE(decodeReplay(encodeReplay(outOfRange), error));
    EXPECT_EQ(error, "fields out of range");
}

TEST(ReplayArchiveTest, TheNewestTwentyAndTheBestOfEachListAreKept) {
    ScenarioFolder folder;
    const auto dir = folder.root() / "replays";
    std::filesystem::create_directories(dir);
    // The day has two digits, so the names sort by date.
    auto name = [](int day, const char* list, int score) {
        char text[96];
        std::snprintf(text, sizeof text, "2026-01-%02d-120000-%s-%d.replay", day, list, score);
        return std::string(text);
    };
    // Days 1..25 on scene1-eagle with scores 100..124, except a high score on day 2 and
    // one game of scene2-dragon on day 3.
    for (int day = 1; day <= 25; ++day) {
        const std::string file = day == 2   ? name(day, "scene1-eagle", 99999)
                                 : day == 3 ? name(day, "scene2-dragon", 5)
                                            : name(day, "scene1-eagle", 99 + day);
        // The content is no replay and the files are made moments apart, so date, list and score
        // can only come from the name.
        std::ofstream(dir / file) << "x";
    }
    std::ofstream(dir / "notes.txt") << "kept";
    pruneReplays(dir.string());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        left.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order.
    std::sort(left.begin(), left.end());
    // Days 6 to 25 are the newest twenty. Days 2 and 3 are older but hold the best score of their
    // lists, so only days 1, 4 and 5 go.
    std::vector<std::string> expected = {name(2, "scene1-eagle", 99999),
                                         name(3, "scene2-dragon", 5)};
    for (int day = 6; day <= 25; ++day) expected.push_back(name(day, "scene1-eagle", 99 + day));
    expected.push_back("notes.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

} // namespace
