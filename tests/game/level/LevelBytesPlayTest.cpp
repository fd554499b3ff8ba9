// Hand-made level bytes that once broke play: a slot whose active byte is neither 0 nor 1 kept
// the file's raw counters (and overflowed them, or held the level for ever), and a trigger
// below the scroll counter's resting value kept a layer waiting for ever. Each plays through.
#include "tests/game/level/AlienScenario.h"
#include "tests/game/level/WaveTestSupport.h"

#include <climits>
#include <string>

namespace {

class LevelBytesPlayTest : public AlienScenario {
protected:
    LevelBytesPlayTest() {
        theApp.preferences.scene = 1;
        theApp.preferences.difficulty = 1;
        game.levelNumber = 1;
        const std::string next =
            folder.writeLevel("next.lvl", "level\n" + runningLayer("") + "layer\n    trigger 0\n");
        folder.writeLevelList(1, 1, "L1=data\\levels\\first.lvl\nL2=" + next + "\n");
    }
    bool openFirst(const std::string& source) {
        return openLevel(makePath(folder.writeLevel("first.lvl", source).c_str()));
    }
    static AlienRecord& alien(int layer, int slot) {
        return *levelState.levelFile.alien(layer, slot);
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

// Three running layers, then a fourth holding only `slot` in its last place, which waits for
// the end of the scroll.
std::string fourthLayerLastSlot(const std::string& slot) {
    std::string source = "level\n" + runningLayer("") + runningLayer("") + runningLayer("") +
                         runningLayer("", -1);
    for (int j = 0; j < kAliensPerLayer - 1; ++j) source += "    empty\n";
    return source + "    " + slot + "\n";
}

TEST_F(LevelBytesPlayTest, RawCountersOfAnOddActiveByteAreNeverStepped) {
    loadDives({straightDown(300)});
    struct Case {
        const char* slot;
        const char* what;
    };
    const Case cases[] = {
        {"alien 4 400 100 active 2 frameTick 2147483647", "animation"},
        {"alien 4 400 100 active 2 moveState 1 diveDelay -2147483648", "dive countdown"},
        {"alien 9 400 100 active 2 moveState 3 counter 2147483647 sweep -1", "sweep count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearFreeAliens();
        ASSERT_TRUE(openFirst(fourthLayerLastSlot(c.slot)));
        // Read as alive, the slot is prepared with its layer like any other.
        const AlienRecord& slot = alien(3, 31);
        EXPECT_EQ(slot.active, 1);
        EXPECT_LE(slot.frameTick, slot.frameTicks);
        const int kind = slot.kind;
        frames(100);
        // Carried over into a level of its own (a sweeper holds its level), it flies on from
        // prepared values.
        carryOverAliens();
        ASSERT_TRUE(openFirst("level\n" + runningLayer("")));
        const AlienRecord* carried = findFreeAlienOfKind(kind);
        ASSERT_NE(carried, nullptr);
        frames(200);
        EXPECT_GE(carried->frameTick, 0);
        EXPECT_LE(carried->frameTick, carried->frameTicks + 1);
        EXPECT_GT(carried->diveDelay, INT_MIN + 1000);
        EXPECT_LT(carried->counter, INT_MAX - 1000);
    }
}

TEST_F(LevelBytesPlayTest, AnOddActiveBigAlienPlaysAndTheLevelEndsWhenItDies) {
    ASSERT_TRUE(openFirst("level\n" + runningLayer("") +
                          runningLayer("    alien 22 400 100 active 2 x 850 y 850 pathPos 0\n")));
    AlienRecord& giant = alien(1, 0);
    EXPECT_EQ(giant.active, 1);
    EXPECT_EQ(giant.moveState, kOwnBehaviour);
    EXPECT_EQ(giant.y, -300.0f);
    EXPECT_EQ(framesToNextLevel(300), 0);
    EXPECT_GT(giant.y, -300.0f) << "it flies in";
    giant.life = 1;
    damageAllAliens();
    EXPECT_EQ(giant.active, 0);
    EXPECT_NE(framesToNextLevel(10), 0);
}

TEST_F(LevelBytesPlayTest, ATriggerBelowMinusOneStartsWhenTheScrollRunsOut) {
    ASSERT_TRUE(openFirst("level\nlevelLength 480\nlayer\n    trigger -2\n"));
    EXPECT_EQ(levelState.levelFile.layer(0)->trigger, -1);
    // The counter starts at 560 and rests at -1 in the 561st frame.
    EXPECT_EQ(framesToNextLevel(2000), 561);
}

} // namespace
