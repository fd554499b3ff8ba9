// The replay corpus of tests/replays: a planted change of a rule makes every replay of it and
// every attract demo depart; each is written again byte for byte; and, run by hand, the corpus's
// window games recorded again (docs/replays.md).
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/FileBytes.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/ProgramState.h"
#include "game/app/SoundBank.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/StateHash.h"
#include "game/ship/PlayerShip.h"
#include "tests/support/TestDisplay.h"
#include "tools/autoplay/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace seams = platform::seams;
namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(__FILE__).parent_path() / ".." / ".." / "replays";

// The corpus and the attract demos the build recorded.
std::vector<fs::path> guardingReplays() {
    std::vector<fs::path> replays;
    for (const fs::path& folder : {kCorpus, fs::path(ORUVEK_DATA_DIR) / "demos"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".replay") replays.push_back(entry.path());
        }
    }
    std::sort(replays.begin(), replays.end());
    return replays;
}

// A rule drawing one random number more at the end of every frame: a change of the rules the
// replays were not recorded with.
TEST(CorpusTest, APlantedChangeOfARuleMakesEveryReplayDepart) {
    const auto replays = guardingReplays();
    ASSERT_GE(replays.size(), 2u);
    for (const fs::path& path : replays) {
        SCOPED_TRACE(path.filename().string());
        std::string error;
        const auto replay = readReplayFile(path.string(), error);
        ASSERT_TRUE(replay) << error;
        setProgramFolder(fs::path(ORUVEK_DATA_DIR).parent_path().c_str());
        std::ostringstream messages;
        HeadlessGame headless(messages);
        ASSERT_EQ(replayMismatch(*replay), "");
        seams::setFrameHook([] { gameRandom(); });
        const PlaybackResult result = playReplay(*replay, Watching::verify);
        seams::setFrameHook(nullptr);
        EXPECT_FALSE(result.verified);
        EXPECT_GT(result.departedAt, 0u);
    }
}

// Read and written again, every replay is the file it was: none of them, flown with the
// default key bindings, carries any.
TEST(CorpusTest, EveryReplayWrittenAgainIsItsFileByteForByte) {
    for (const fs::path& path : guardingReplays()) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<std::uint8_t> bytes = readFileBytes(path.c_str());
        std::string error;
        const auto replay = decodeReplay(bytes, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_FALSE(replay->bindings);
        EXPECT_TRUE(encodeReplay(*replay) == bytes);
    }
}

// The state after every frame of a corpus replay played headless, with a sound device or
// without one.
std::vector<std::uint64_t> frameHashes(const Replay& replay, bool sound) {
    std::vector<std::uint64_t> hashes;
    // The build's data folder, with its sounds and dive paths, before the game loads them.
    setProgramFolder(fs::path(ORUVEK_DATA_DIR).parent_path().c_str());
    std::ostringstream messages;
    HeadlessGame headless(messages, sound);
    seams::setFrameHook([&] { hashes.push_back(gameStateHash()); });
    EXPECT_TRUE(playReplay(replay, Watching::verify).verified);
    seams::setFrameHook(nullptr);
    return hashes;
}

// Eggs wait for "oeuf.wav" to fall silent, the giant for its roar, the alert for its own end:
// without a device the rules hear each sound for as long as with one.
TEST(CorpusTest, AReplayReachesTheSameStateAtEveryFrameWithAndWithoutASoundDevice) {
    for (const char* name :
         {"autoplay-scene1-tiger.replay", "window-mouse-testkeys-capture-twin.replay"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto replay = readReplayFile((kCorpus / name).string(), error);
        ASSERT_TRUE(replay) << error;
        const auto withDevice = frameHashes(*replay, true);
        EXPECT_EQ(withDevice.size(), replay->frames);
        EXPECT_EQ(frameHashes(*replay, false), withDevice);
    }
}

// USB keyboard usages.
constexpr std::uint16_t kUsbL = 15, kUsbN = 17, kUsbP = 19, kUsbX = 27, kUsbEscape = 41,
                        kUsbSpace = 44, kUsbRight = 79, kUsbLeft = 80, kUsbKeypadPlus = 87,
                        kUsbLeftShift = 225;

void hold(seams::ScriptedInput& input, std::uint16_t key) {
    input.keysHeld.push_back(key);
}

// The first active alien of the kind, in the level's layers or the free table.
const AlienRecord* findAlien(int kind) {
    for (int i = 0; i < levelState.levelFile.layerCount(); ++i) {
        for (const AlienRecord& a : levelState.levelFile.layer(i)->aliens) {
            if (a.active != 0 && a.kind == kind) return &a;
        }
    }
    for (const AlienRecord& a : waves.freeAliens.aliens) {
        if (a.active != 0 && a.kind == kind) return &a;
    }
    return nullptr;
}

// One window game on the build's content, its input set each frame by `script` (given the
// frame's number, the input to set and the way to end the game), written into the corpus.
void recordWindowGame(const std::string& name, int scene, int difficulty,
                      const std::function<void(int, seams::ScriptedInput&)>& script) {
    Replay replay;
    {
        TestDisplay test;
        setProgramFolder(fs::path(ORUVEK_DATA_DIR).parent_path().c_str());
        resetProgramState();
        theApp.gameFont =
            std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
        loadSoundBank();
        theApp.preferences.scene = static_cast<std::int16_t>(scene);
        theApp.preferences.difficulty = static_cast<std::int16_t>(difficulty);
        loadKamikazePaths(levelState.kamikaze);
        seams::ScriptedInput input;
        std::uint32_t now = 5000;
        seams::setWaitingClock(now, input);
        seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
        int frame = 0;
        seams::setFrameHook([&] {
            now += 14;
            input = seams::ScriptedInput{};
            script(++frame, input);
        });
        replay = recordGame([] { playGame(theApp.preferences.difficulty); });
        freeSoundBank();
        seams::resetAll();
    }
    resetProgramState();
    ASSERT_TRUE(writeReplayFile((kCorpus / (name + ".replay")).string(), replay));
    std::cout << name << ": " << replay.frames << " frames, score " << replay.finalScore << ", end "
              << int(replay.end) << "\n";
}

// Run by hand, with --gtest_also_run_disabled_tests, to record the window games again.
TEST(CorpusTest, DISABLED_RecordTheWindowGames) {
    // The keyboard: flying from side to side and firing, the shield now and then, a pause,
    // ships given up with Escape and continues taken with fire, until a continue is declined.
    recordWindowGame("window-keys-pause-continues", 1, 1, [](int frame, auto& input) {
        hold(input, (frame / 60) % 2 ? kUsbLeft : kUsbRight);
        if (frame % 6 < 3 && frame < 2600) hold(input, kUsbSpace);
        if (frame % 300 >= 200 && frame % 300 < 240) hold(input, kUsbX);
        if (frame == 400 || frame == 520) hold(input, kUsbP);
        if (frame > 700 && frame % 250 == 0) hold(input, kUsbEscape);
        if (frame == 8000) theDisplay->requestQuit();
    });
    // The mouse: swaying and firing; the test keys keep the energy up and skip to the sixth level,
    // where the ship lets the carrier's beam take it, then shoots the carrier to win its twin.
    int captures = 0;
    int twinFrame = 0;
    recordWindowGame("window-mouse-testkeys-capture-twin", 1, 2, [&](int frame, auto& input) {
        PlayerShip* ship = game.ship;
        input.mouseX = 380 + static_cast<int>(300 * std::sin(frame / 40.0));
        input.mouseY = 480;
        input.mouseButton = frame % 2 == 0;
        if (ship && ship->energy < 60) {
            hold(input, kUsbLeftShift);
            hold(input, kUsbKeypadPlus);
        }
        if (game.levelNumber < 6 && frame % 150 == 0) {
            hold(input, kUsbL);
            hold(input, kUsbN);
        }
        const AlienRecord* carrier = findAlien(2);
        // Into a diving carrier's beam unarmed, and after the capture at the carrier.
        const bool diving = carrier && carrier->moveState != kInFormation;
        if (ship && carrier && game.levelNumber == 6 && twinFrame == 0 &&
            (diving || carrier->carriesShip == 1)) {
            // The ship's left edge follows the pointer; its centre lies 23 pixels right.
            input.mouseX = static_cast<int>(carrier->x + carrier->width / 2) - 23;
            input.mouseButton = carrier->carriesShip == 1 && frame % 2 == 0;
            if (carrier->carriesShip == 1) captures = 1;
        }
        if (ship && ship->twin && twinFrame == 0) twinFrame = frame;
        if (frame == 12000 || (twinFrame > 0 && frame == twinFrame + 300)) {
            theDisplay->requestQuit();
        }
    });
    EXPECT_GT(captures, 0);
    EXPECT_GT(twinFrame, 0);
}

} // namespace
