// Replays: a game recorded in a real window, its frames slowed on purpose and its sound on a
// device that plays in real time, is played again headless and in a window frame for frame;
// a changed input departs at the first hash after it; bad files are refused with a reason; a
// game flown with its player's own key bindings plays back with them.
#include "engine/graphics/GlyphTables.h"
#include "engine/input/KeyNames.h"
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

// The replay with Escape (the ship's energy gone) held in one moment.
Replay withEscapeAt(Replay replay, std::uint32_t moment) {
    MomentList edited;
    MomentList::Cursor cursor(replay.input);
    InputFrame frame;
    while (cursor.next(frame)) {
        if (cursor.read() == moment + 1) frame.setKey(kEscapeIndex, true);
        edited.push_back(frame);
    }
    replay.input = edited;
    return replay;
}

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

    // A game of `frames` frames in a real window, the mouse swaying and firing; every
    // `slowEvery`-th frame takes 30 ms more while the sound device plays on in real time.
    Replay recordInAWindow(int slowEvery, int frames = kFrames) {
        Replay replay;
        {
            TestDisplay test;
            setProgramFolder(folder_.root().c_str());
            resetProgramState();
            loadGameFont();
            loadSoundBank();
            theApp.preferences.scene = 1;
            theApp.preferences.difficulty = 1;
            static_cast<PlayBindings&>(theApp.player) = bindings_;
            loadKamikazePaths(levelState.kamikaze);
            seams::ScriptedInput input;
            int frame = 0;
            std::uint32_t now = 5000;
            // A wait for a person lets go of the button, as a person would.
            seams::setClock([&] { return now; },
                            [&](std::uint32_t ms) {
                                now += ms;
                                input.mouseButton = false;
                            });
            seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
            seams::setFrameHook([&] {
                ++frame;
                now += 14;
                hashes_.push_back(gameStateHash());
                if (frame % slowEvery == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                input.mouseX = 380 + static_cast<int>(300 * std::sin(frame / 40.0));
                input.mouseY = 430;
                input.mouseButton = fireKeys_.empty() && frame % 2 == 0;
                input.keysHeld =
                    frame >= 100 && frame < 140 ? testKeysHeld_ : std::vector<std::uint16_t>{};
                if (frame % 2 == 0) {
                    input.keysHeld.insert(input.keysHeld.end(), fireKeys_.begin(), fireKeys_.end());
                }
                if (frame == frames) theDisplay->requestQuit();
            });
            replay = recordGame([] { playGame(1); });
            freeSoundBank();
            seams::resetAll();
        }
        resetProgramState();
        return replay;
    }

    // The replay played again; the hash of every frame is kept.
    PlaybackResult play(const Replay& replay, platform::Backend backend, int slowEvery = 0) {
        hashes_.clear();
        auto keep = [&] {
            seams::setFrameHook([&, frame = 0]() mutable {
                hashes_.push_back(gameStateHash());
                if (slowEvery && ++frame % slowEvery == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                }
            });
        };
        PlaybackResult result;
        if (backend == platform::Backend::headless) {
            std::ostringstream messages;
            HeadlessGame headless(messages);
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
            seams::resetAll();
        }
        resetProgramState();
        return result;
    }

    // oru-vek-replay on the file; its exit code, with what it printed.
    int runTool(const char* command, const std::string& file, std::string& out, std::string& err) {
        std::ostringstream o, e;
        std::string p = file;
        char* argv[] = {const_cast<char*>("oru-vek-replay"), const_cast<char*>(command), p.data()};
        const int code = runReplayTool(3, argv, o, e);
        out = o.str();
        err = e.str();
        return code;
    }

    ScenarioFolder folder_;
    std::vector<std::uint64_t> hashes_;
    // Keys held from frame 100 to 139 of a recording.
    std::vector<std::uint16_t> testKeysHeld_;
    // The recording player's settings; with fire keys, they fire in place of the mouse.
    PlayBindings bindings_ = defaultPlayBindings();
    std::vector<std::uint16_t> fireKeys_;
};

// The data folder's sounds as links to the generated ones, but for one file of its own.
void replaceSound(const ScenarioFolder& folder, const std::string& name,
                  const std::vector<char>& bytes) {
    const auto audio = folder.root() / "data" / "audio";
    const std::filesystem::path generated = std::filesystem::path(ORUVEK_DATA_DIR) / "audio";
    std::filesystem::remove_all(audio);
    std::filesystem::create_directory(audio);
    for (const auto& entry : std::filesystem::directory_iterator(generated)) {
        if (entry.path().filename() != name)
            std::filesystem::create_symlink(entry.path(), audio / entry.path().filename());
    }
    std::ofstream(audio / name, std::ios::binary).write(bytes.data(), bytes.size());
}

// A wave file with its sound data cut to half.
std::vector<char> halvedWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto number = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
        return v;
    };
    auto setNumber = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + number(at + 4)) {
        if (std::string(&bytes[at], 4) != "data") continue;
        const std::uint32_t half = number(at + 4) / 2 / 4 * 4;
        setNumber(at + 4, half);
        bytes.resize(at + 8 + half);
        setNumber(4, static_cast<std::uint32_t>(bytes.size() - 8));
        break;
    }
    return bytes;
}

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
    ASSERT_TRUE(play(replay, platform::Backend::headless).verified);
    // The ship's energy goes at frame 201.
    const PlaybackResult result = play(withEscapeAt(replay, 200), platform::Backend::headless);
    EXPECT_FALSE(result.verified);
    EXPECT_EQ(result.departedAt, 240u);
    // After the last of the hashes every 60 frames, the final state's hash tells.
    const Replay shorter = recordInAWindow(1000, 230);
    const PlaybackResult late = play(withEscapeAt(shorter, 200), platform::Backend::headless);
    EXPECT_FALSE(late.verified);
    EXPECT_EQ(late.departedAt, 230u);
}

TEST_F(ReplayTest, TheToolVerifiesAndRefusesWithTheFileAndTheReason) {
    const Replay replay = recordInAWindow(1000);
    EXPECT_FALSE(replay.testKeys);
    const std::string path = (folder_.root() / "game.replay").string();
    ASSERT_TRUE(writeReplayFile(path, replay));
    std::string out, err;
    EXPECT_EQ(runTool("verify", path, out, err), 0) << err;
    EXPECT_NE(out.find("verified\n"), std::string::npos) << out;
    EXPECT_NE(out.find("score " + std::to_string(replay.finalScore)), std::string::npos) << out;
    EXPECT_EQ(runTool("info", path, out, err), 0);
    EXPECT_NE(out.find("score: " + std::to_string(replay.finalScore)), std::string::npos) << out;
    EXPECT_NE(out.find("keys: the defaults\n"), std::string::npos) << out;

    ASSERT_TRUE(writeReplayFile(path, withEscapeAt(replay, 100)));
    EXPECT_EQ(runTool("verify", path, out, err), 1);
    EXPECT_NE(out.find("departed at frame 120"), std::string::npos) << out;

    Replay other = replay;
    other.rulesVersion = kRulesVersion + 1;
    ASSERT_TRUE(writeReplayFile(path, other));
    EXPECT_EQ(runTool("verify", path, out, err), 2);
    EXPECT_EQ(err, "oru-vek-replay: " + path + ": made with rules " +
                       std::to_string(kRulesVersion + 1) + ", this program plays rules " +
                       std::to_string(kRulesVersion) + "\n");
    EXPECT_EQ(runTool("verify", path + ".missing", out, err), 2);
    EXPECT_NE(err.find(".missing: cannot be read"), std::string::npos) << err;
}

TEST_F(ReplayTest, AGameWithTheTestKeysVerifiesAsSuchAndCannotPassForAPlainOne) {
    testKeysHeld_ = {225, 87}; // left Shift and keypad +: the energy fills
    const Replay replay = recordInAWindow(1000);
    EXPECT_TRUE(replay.testKeys);
    const std::string path = (folder_.root() / "game.replay").string();
    ASSERT_TRUE(writeReplayFile(path, replay));
    std::string out, err;
    EXPECT_EQ(runTool("verify", path, out, err), 3) << err;
    EXPECT_NE(out.find("verified, with the test keys\n"), std::string::npos) << out;
    Replay plain = replay;
    plain.testKeys = false;
    ASSERT_TRUE(writeReplayFile(path, plain));
    EXPECT_EQ(runTool("verify", path, out, err), 1);
    EXPECT_NE(out.find("departed at frame 700"), std::string::npos) << out;
}

// The bindings the rules read come with the game: whoever plays it back, under whatever
// settings, flies it as its player did.
TEST_F(ReplayTest, AGameFlownWithTheSettingsKeysPlaysBackWithThemUnderAnyonesSettings) {
    const auto fire = static_cast<std::size_t>(PlayAction::fire);
    bindings_.keys[fire] = {{*keyIndexByName("A")}, 1};
    fireKeys_ = {4}; // A
    // Long enough for the level's title to run out by itself: fire's keys skip it, A does not.
    const Replay replay = recordInAWindow(1000, 1500);
    ASSERT_EQ(replay.bindings, bindings_);
    ASSERT_GT(replay.finalScore, 0) << "A fired";

    // The checker, with the defaults in place.
    const std::string path = (folder_.root() / "game.replay").string();
    ASSERT_TRUE(writeReplayFile(path, replay));
    std::string out, err;
    EXPECT_EQ(runTool("verify", path, out, err), 0) << out << err;
    EXPECT_NE(out.find("verified\n"), std::string::npos) << out;
    EXPECT_EQ(runTool("info", path, out, err), 0) << err;
    EXPECT_NE(out.find("keys: up Up, down Down, left Left, right Right, fire A, shield Shift X B, "
                       "pause P; pad fire A B, shield X Y\n"),
              std::string::npos)
        << out;

    // Another player, whose fire is Z alone, has their own keys back afterwards.
    {
        std::ostringstream messages;
        HeadlessGame headless(messages);
        PlayBindings theirs = defaultPlayBindings();
        theirs.keys[fire] = {{*keyIndexByName("Z")}, 1};
        static_cast<PlayBindings&>(theApp.player) = theirs;
        EXPECT_TRUE(playReplay(replay, Watching::verify).verified);
        EXPECT_EQ(static_cast<const PlayBindings&>(theApp.player), theirs);
    }
    resetProgramState();

    // Played with the default bindings, the same input never fires.
    Replay unbound = replay;
    unbound.bindings.reset();
    const PlaybackResult departed = play(unbound, platform::Backend::headless);
    EXPECT_FALSE(departed.verified);
    EXPECT_GT(departed.departedAt, 0u);
}

TEST_F(ReplayTest, ChangedContentIsRefusedBeforePlaying) {
    const Replay replay = recordInAWindow(1000);
    const std::string path = (folder_.root() / "game.replay").string();
    ASSERT_TRUE(writeReplayFile(path, replay));
    const auto audio = folder_.root() / "data" / "audio";
    const std::filesystem::path generatedAudio = std::filesystem::path(ORUVEK_DATA_DIR) / "audio";
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"a level",
         [&] { folder_.writeLevel("replayed.lvl", std::string(kLevel) + "    alien 5 500 180\n"); },
         [&] { folder_.writeLevel("replayed.lvl", kLevel); }},
        {"a dive path",
         [&] { folder_.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 610\n"); },
         [&] { folder_.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n"); }},
        {"a sound's length",
         [&] { replaceSound(folder_, "oeuf.wav", halvedWave(generatedAudio / "oeuf.wav")); },
         [&] {
             std::filesystem::remove_all(audio);
             std::filesystem::create_directory_symlink(generatedAudio, audio);
         }},
    };
    std::string out, err;
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(runTool("verify", path, out, err), 2) << c.what;
        EXPECT_NE(err.find(path + ": recorded on other content than this data folder's"),
                  std::string::npos)
            << c.what << ": " << err;
        c.undo();
        EXPECT_EQ(runTool("verify", path, out, err), 0) << c.what << ": " << err;
    }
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

} // namespace
