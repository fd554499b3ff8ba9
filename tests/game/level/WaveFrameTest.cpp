// One frame of the waves, frame after frame: the scroll counter and the layers it starts, the
// wave-start sound, the aliens on their path, the fire divisor and the razor laser's volume.
#include "engine/audio/KSample.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "tests/game/level/WaveTestSupport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using WaveFrameTest = WaveTest;

// A layer with one visitor alien.
std::string visitorLayer(int trigger) {
    return runningLayer("    alien 5 200 100\n", trigger);
}

TEST_F(WaveFrameTest, ScrollCounterStartsLayersAtTheirTrigger) {
    // The first three start during the countdown. The counter opens at levelLength + 80 = 560, so
    // 560 and 600 are already reached when the level opens.
    const std::array<int, 5> triggers{480, 0, -1, 560, 600};
    std::string source = "level\nlevelLength 480\n";
    for (int trigger : triggers) source += visitorLayer(trigger);
    ASSERT_TRUE(open(source + kHoldingLayer));
    EXPECT_EQ(waves.scrollCounter, 560);

    // While the title is on the screen only the layers that start with the level move.
    for (int k = 0; k < 10; ++k) waveFrame(101);
    EXPECT_EQ(waves.scrollCounter, 560);
    EXPECT_EQ(alien(0, 0).pathPos, 0);
    // Ten frames at 4 path points each.
    EXPECT_EQ(alien(3, 0).pathPos, 40);
    EXPECT_EQ(alien(4, 0).pathPos, 40);

    // 0 means not started yet, which works because frames are counted from 1.
    std::array<int, 5> startFrame{};
    for (int frame = 1; frame <= 600; ++frame) {
        std::array<float, 5> before{};
        // The positions are taken before each frame, so the first difference marks the frame in
        // which the layer began to move.
        for (int i = 0; i < 5; ++i) before[i] = alien(i, 0).pathPos;
        waveFrame(100);
        for (int i = 0; i < 5; ++i) {
            if (startFrame[i] == 0 && alien(i, 0).pathPos != before[i]) startFrame[i] = frame;
        }
    }
    // After frame n the counter is 560 - n: it reaches 480 at frame 80, 0 at frame 560 and -1 at
    // frame 561. It rests at -1, which is why it still reads so after 600 frames.
    EXPECT_EQ(startFrame, (std::array{80, 560, 561, 1, 1}));
    EXPECT_EQ(waves.scrollCounter, -1);
}

struct WaveStartCase {
    int trigger;
    std::vector<int> framesHeard; // of the first 600 after the level opened
};

TEST_F(WaveFrameTest, WaveStartSoundFiftyFramesAfterTheLayerStarted) {
    // Frames 561 to 600, all those in which the counter rests at -1.
    std::vector<int> atRest(40);
    std::generate(atRest.begin(), atRest.end(), [n = 561]() mutable { return n++; });
    // The sound comes when the counter equals trigger - 50. For 300 that is 250, at frame 560 -
    // 250 = 310. For 610 it would be 560, but the first frame already counts down to 559. For 49
    // it is -1, where the counter stays, so the sound is started in every later frame; for 48 it
    // is -2, which is not reached.
    const std::array<WaveStartCase, 6> cases{{
        {300, {310}},
        {609, {1}},
        {610, {}},
        {50, {560}},
        {49, atRest},
        {48, {}},
    }};
    ASSERT_NE(sounds.waveStart, nullptr);
    for (const WaveStartCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        ASSERT_TRUE(open("level\nlevelLength 480\n" + visitorLayer(c.trigger) + kHoldingLayer));
        std::vector<int> heard;
        for (int frame = 1; frame <= 600; ++frame) {
            waveFrame(0);
            if (sounds.waveStart->isPlaying()) heard.push_back(frame);
            // Stopped after each frame, so that isPlaying in the next one means a new start and
            // not the tail of the last.
            sounds.waveStart->stop();
        }
        EXPECT_EQ(heard, c.framesHeard);
    }
}

TEST_F(WaveFrameTest, AliensKeepTheirDistanceOnThePath) {
    // Trigger 100000 is far above the counter, so the layer moves from the first frame. The
    // controls lie on the line, which gives one path point per pixel.
    ASSERT_TRUE(open(R"(level
layer
    trigger 100000
    segment 100 0  100 166.67  100 333.33  100 500
    alien 5 200 100 width 40 height 40
    alien 5 250 100 width 40 height 40
    gap
    alien 5 300 100 width 40 height 40
)" + std::string(kHoldingLayer)));
    // Nothing shows before the third point: the aliens wait off the screen.
    run(1);
    EXPECT_EQ(alien(0, 0).y, -20);
    EXPECT_EQ(alien(0, 1).y, 850);
    run(39);
    // The first is on point 4 * 39 = 156 (y 156), its centre on the path's x.
    EXPECT_EQ(alien(0, 0).x, 80);
    EXPECT_EQ(alien(0, 0).y, 136);
    // Neighbours are 48 points apart. The gap takes a slot of its own, so slots 1 and 3 are 2 * 48
    // = 96 apart.
    EXPECT_EQ(alien(0, 0).y - alien(0, 1).y, 48);
    EXPECT_EQ(alien(0, 1).y - alien(0, 3).y, 96);
    EXPECT_EQ(alien(0, 3).heading, 179);
}

struct PathEndCase {
    const char* what;
    const char* segment;
    const char* place; // the formation place's centre
    bool staysActive;
};

TEST_F(WaveFrameTest, PathEndingOffTheScreenOrAPlaceOutsideSwitchesTheAlienOff) {
    // Places are centres and the aliens are 40 wide and high. A centre at x 820 puts the left edge
    // at 800, which is still accepted; a centre at y 10 puts the top at -10, which is not.
    const std::array<PathEndCase, 5> cases{{
        {"on the screen", "100 0  100 100  100 200  100 300", "200 100", true},
        {"below the screen", "100 0  100 300  100 500  100 700", "200 100", false},
        {"place right of the playfield", "100 0  100 100  100 200  100 300", "900 100", false},
        {"place on the right edge", "100 0  100 100  100 200  100 300", "820 100", true},
        {"place above the playfield", "100 0  100 100  100 200  100 300", "200 10", false},
    }};
    for (const PathEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(std::string("level\nlayer\n    trigger 100000\n    segment ") + c.segment +
                         "\n    alien 5 " + c.place + " width 40 height 40\n" + kHoldingLayer));
        int frames = 0;
        // The path is over once freeMove is set. The limit of 400 frames turns an alien that never
        // gets there into a failed expectation instead of an endless loop.
        while (alien(0, 0).freeMove == 0 && frames < 400) {
            run(1);
            ++frames;
        }
        EXPECT_EQ(alien(0, 0).freeMove, 1);
        // freeMove is set in both outcomes, so only active tells whether the alien was kept.
        EXPECT_EQ(alien(0, 0).active, c.staysActive ? 1 : 0);
        EXPECT_EQ(alien(0, 0).moveState, 0);
    }
}

struct DivisorCase {
    int enemyFireDivisor;
    float alertTint;
    int fireDivisor;
};

TEST_F(WaveFrameTest, FireDivisorNeverBelowOneHundred) {
    ASSERT_TRUE(open("level\n" + visitorLayer(0)));
    // A tint below 1 cuts the divisor to a third in whole numbers: 600 gives 200 and 451 gives
    // 150. The floor comes after that: 150 / 3 = 50 is raised to 100, as are 50 and 0 at full
    // tint.
    const std::array<DivisorCase, 6> cases{{
        {150, 1.0f, 150},
        {150, 0.9f, 100},
        {600, 0.5f, 200},
        {451, 0.99f, 150},
        {50, 1.0f, 100},
        {0, 1.0f, 100},
    }};
    for (const DivisorCase& c : cases) {
        SCOPED_TRACE(c.enemyFireDivisor);
        game.enemyFireDivisor = c.enemyFireDivisor;
        rig.ship().alertTint = c.alertTint;
        run(1);
        EXPECT_EQ(waves.fireDivisor, c.fireDivisor);
    }
}

bool silent(const std::vector<std::int16_t>& samples) {
    // An empty buffer also counts as silent.
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

TEST_F(WaveFrameTest, RazorLaserSilentWhileNobodyRaisesIt) {
    ASSERT_TRUE(open("level\n" + visitorLayer(0)));
    ASSERT_NE(sounds.razorLaser, nullptr);
    sounds.razorLaser->setVolume(100);
    sounds.razorLaser->play();
    // The sample has to be audible first, or the silence after the frame would prove nothing.
    EXPECT_FALSE(silent(mixFrames(4000)));
    run(1);
    EXPECT_EQ(waves.razorVolume, 0);
    EXPECT_TRUE(silent(mixFrames(4000)));
    sounds.razorLaser->stop();
}

// A level file names kinds inside the sprite bank's table; in flight a record may hold
// anything. Such aliens fly, are shot at, carried over and hatched around like any other.
TEST_F(WaveFrameTest, AliensOfKindsBeyondEveryTableStayHarmless) {
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    alien 23 200 100 width 30 height 30 frame 28 firstFrame 28 lastFrame 28
    alien 5 250 100
    alien 5 300 100
)") + std::string(kHoldingLayer)));
    // Kind 150 is the first number past the bank's table, while frame 149 is its last picture
    // slot. The next alien is far outside with both numbers.
    alien(0, 1).kind = 150;
    alien(0, 1).frame = alien(0, 1).firstFrame = alien(0, 1).lastFrame = 149;
    alien(0, 2).kind = 100000;
    alien(0, 2).frame = alien(0, 2).firstFrame = alien(0, 2).lastFrame = 100000;
    // Long enough for all three to finish the path, so both the path and the free movement run
    // with these numbers.
    run(200);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(alien(0, j).freeMove, 1);
    carryOverAliens();
    EXPECT_TRUE(hatchAlien(100, 100));
    // With life 1 a single call is enough to finish each of them.
    for (int j = 0; j < 3; ++j) alien(0, j).life = 1;
    damageAllAliens();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(alien(0, j).active, 0);
    // A few more frames run over the slots after the aliens are gone.
    run(10);
}

} // namespace
