// The level-end test: a few aliens linger, none ends the level at once, the big aliens and
// the layers still waiting hold it (but not big aliens that can never appear), and L with N
// ends it; through the frame it calls on the next level of the list.
#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "tests/game/level/WaveTestSupport.h"
#include "tools/leveltool/LevelCheck.h"
#include "tools/leveltool/LevelSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>

namespace {

namespace seams = platform::seams;

class LevelEndTest : public WaveTest {
protected:
    // One layer that runs from the start, with `visitors` aliens on its path.
    bool openRunningLayer(int visitors, const std::string& extra = "") {
        std::string slots;
        for (int j = 0; j < visitors; ++j) slots += "    alien 5 200 100\n";
        return open("level\n" + runningLayer(slots) + extra);
    }
};

// Counts a frame of the level-end test with `count` aliens, as the frame would.
bool levelOverWith(int count) {
    waves.aliveCount = count;
    return isLevelOver();
}

TEST_F(LevelEndTest, OneToFourAliensEndTheLevelAfterSevenHundredAndOneFrames) {
    ASSERT_TRUE(openRunningLayer(0));
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(count);
        waves.lingerFrames = 0;
        int frames = 1;
        while (!levelOverWith(count) && frames < 1000) ++frames;
        EXPECT_EQ(frames, 701);
    }
}

TEST_F(LevelEndTest, FiveAliensStartTheCountAgainAndNoneEndsAtOnce) {
    ASSERT_TRUE(openRunningLayer(0));
    for (int k = 0; k < 400; ++k) EXPECT_FALSE(levelOverWith(3));
    EXPECT_FALSE(levelOverWith(5));
    EXPECT_EQ(waves.lingerFrames, 0);
    for (int k = 0; k < 700; ++k) EXPECT_FALSE(levelOverWith(2));
    EXPECT_TRUE(levelOverWith(2));
    EXPECT_TRUE(levelOverWith(0));
    EXPECT_TRUE(levelOverWith(-50));
}

TEST_F(LevelEndTest, LayerStillWaitingHoldsTheLevel) {
    ASSERT_TRUE(openRunningLayer(0, kHoldingLayer));
    waves.lingerFrames = 300;
    EXPECT_FALSE(levelOverWith(0));
    EXPECT_EQ(waves.lingerFrames, 0);
}

TEST_F(LevelEndTest, NeverWhileABigAlienOfALayerLives) {
    for (int kind : {8, 9, 22}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(openRunningLayer(0, "    alien " + std::to_string(kind) + " 400 200\n"));
        EXPECT_FALSE(levelOverWith(0));
        // One of the free table does not hold it.
        waves.freeAliens.aliens[0] = alien(0, 0);
        alien(0, 0).active = 0;
        EXPECT_TRUE(levelOverWith(0));
        clearFreeAliens();
    }
}

// Scripted keys for the level-end test; a wait for a person lets go of every key, unless the
// keys are to be held for ever.
class HeldKeys {
public:
    HeldKeys(std::initializer_list<std::uint16_t> keys, bool releaseOnWait) {
        input_.keysHeld.assign(keys.begin(), keys.end());
        seams::setInputSource([this]() -> seams::ScriptedInput& { return input_; });
        seams::setClock([] { return 0u; },
                        [this, releaseOnWait](std::uint32_t) {
                            ++waits;
                            if (releaseOnWait) input_.keysHeld.clear();
                        });
    }
    ~HeldKeys() {
        seams::setInputSource(nullptr);
        seams::setClock(nullptr, nullptr);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    int waits = 0;

private:
    seams::ScriptedInput input_;
};

constexpr std::uint16_t kUsbL = 15;
constexpr std::uint16_t kUsbN = 17;

TEST_F(LevelEndTest, LAndNEndTheLevelOnceNIsReleased) {
    ASSERT_TRUE(openRunningLayer(0, kHoldingLayer));
    {
        HeldKeys keys({kUsbL}, true);
        EXPECT_FALSE(levelOverWith(20));
    }
    HeldKeys keys({kUsbL, kUsbN}, true);
    EXPECT_TRUE(levelOverWith(20));
    EXPECT_EQ(keys.waits, 1);
}

TEST_F(LevelEndTest, WaitForTheReleaseOfNEndsOnAQuitRequest) {
    ASSERT_TRUE(openRunningLayer(0));
    HeldKeys keys({kUsbL, kUsbN}, false);
    display.display().requestQuit();
    EXPECT_TRUE(levelOverWith(20));
}

// Through the frame: the level ends and the next level of the list is opened.
class LevelEndFrameTest : public LevelEndTest {
protected:
    LevelEndFrameTest() {
        theApp.preferences.scene = 1;
        theApp.preferences.difficulty = 1;
        game.levelNumber = 1;
        const std::string next =
            folder.writeLevel("next.lvl", "level\n" + std::string(kHoldingLayer));
        folder.writeLevelList(1, 1, "L1=data\\levels\\wave.lvl\nL2=" + next + "\n");
        // A level seeds the random numbers from the clock: a clock of the test's own plays
        // the same game each run.
        seams::setClock([] { return 1000u; }, [](std::uint32_t) {});
    }
    // Frames until the level changes; 0 when it has not within `limit`.
    static int framesToNextLevel(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            waveFrame(0);
            if (game.levelNumber != 1) return frame;
        }
        return 0;
    }
};

// Each level lingers afresh, also after one that ended by lingering.
TEST_F(LevelEndFrameTest, LevelWithAFewAliensLeftEndsInFrame701) {
    for (int visitors : {1, 2, 3}) {
        SCOPED_TRACE(visitors);
        game.levelNumber = 1;
        ASSERT_TRUE(openRunningLayer(visitors));
        EXPECT_EQ(framesToNextLevel(800), 701);
        EXPECT_EQ(game.levelNumber, 2);
        clearFreeAliens();
    }
}

TEST_F(LevelEndFrameTest, BigAliensOfALayerWithoutAPathNeverAppearAndDoNotHoldTheLevel) {
    for (const char* kinds : {"22", "9", "8", "22 9 8"}) {
        SCOPED_TRACE(kinds);
        std::string slots;
        std::istringstream each(kinds);
        for (int kind = 0; each >> kind;)
            slots += "    alien " + std::to_string(kind) + " 400 200\n";
        const std::string source = "level\n" + runningLayer("    alien 5 200 100\n") +
                                   "layer\n    trigger 100000\n" + slots;
        LevelContent content;
        std::string error;
        ASSERT_TRUE(parseLevelSource(source, content, error)) << error;
        const auto findings = checkLevel(*content.level);
        EXPECT_NE(std::find(findings.begin(), findings.end(),
                            "layer 1: aliens but no path: they never appear"),
                  findings.end());
        game.levelNumber = 1;
        ASSERT_TRUE(open(source));
        EXPECT_EQ(framesToNextLevel(800), 701);
        clearFreeAliens();
    }
}

TEST_F(LevelEndFrameTest, SmallFreeAliensDoNotHoldTheLevel) {
    ASSERT_TRUE(openRunningLayer(1));
    carryOverAliens();
    ASSERT_TRUE(openRunningLayer(0));
    EXPECT_EQ(framesToNextLevel(10), 1);
}

} // namespace
