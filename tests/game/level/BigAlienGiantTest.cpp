/*
 * Drives the largest alien through the phases of its own behaviour, which its counter field holds
 * as a number falling from 1000 to 300 as it gets hurt. Most tests place it directly in a phase
 * with chosen speed, life or position, step it and check the phase, motion and effects that
 * follow. Bounce count and spray timer live in the shared wave state and not in the alien, so the
 * tests reset them before relying on them. The entry test alone runs whole wave frames, since its
 * alien belongs to a level layer.
 */
#include "game/app/GameRandom.h"
#include "game/ship/PlayerShip.h"
#include "tests/game/level/AlienScenario.h"

#include <functional>

namespace {

using BigAlienGiantTest = AlienScenario;

// The largest alien in its own behaviour, 200 x 190, in the given phase.
AlienRecord& giant(int phase, float x, float y) {
    // Refills slot 0 on each call, so nothing of an earlier run remains in the record. Size and
    // life must come after freeAlien, which sets 40 x 40 and 100.
    AlienRecord& alien = freeAlien(0, 22, x, y);
    alien.moveState = kOwnBehaviour;
    alien.counter = phase;
    alien.width = 200;
    alien.height = 190;
    alien.life = alien.maxLife = 2000;
    return alien;
}

TEST_F(BigAlienGiantTest, ItComesDownFromAboveThenSweepsTheTop) {
    openSource("level\nlevelLength 100000\n"
               "layer\n    trigger 200000\n    segment 0 0  0 100  0 200  0 300\n"
               "    alien 22 400 100\n"
               "layer\n    trigger 0\n");
    AlienRecord& alien = *levelState.levelFile.alien(0, 0);
    ASSERT_EQ(alien.kind, 22);
    alien.life = 5; // the entry heals it
    // The last step goes from 19.5 to 20, half a pixel. Frame 640 ends the descent and sets the
    // sideways speed; the alien first moves along in frame 641, from 300 to 304.
    frames(639);
    EXPECT_EQ(alien.y, 19.5f);
    EXPECT_EQ(alien.life, alien.maxLife);
    frames(1);
    EXPECT_EQ(alien.y, 20);
    EXPECT_EQ(alien.vx, 4);
    EXPECT_EQ(alien.vy, 0);
    EXPECT_FLOAT_EQ(rig.ship().alertTintSpeed, 0.02f);
    frames(1);
    EXPECT_EQ(alien.x, 304) << "along the top";
    EXPECT_EQ(alien.counter, 1000);
}

// At either end of the top it charges down half of the time and otherwise turns back; from
// the left end the turn moves it on in the same frame.
TEST_F(BigAlienGiantTest, AtTheEndsOfTheTopItChargesOrTurns) {
    struct End {
        float x;
        float vx;
        float turnedX;
        float turnedVx;
    };
    // One more step would carry it to 18 or 582, past the ends at 20 and 580. Turning at the right
    // leaves it at 580, while at the left the new speed is added at once, 20 + 4 = 24.
    for (const End end : {End{22, -4, 24, 4}, End{578, 4, 580, -4}}) {
        int charges = 0;
        int turns = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            seedGameRandom(seed);
            AlienRecord& alien = giant(1000, end.x, 20);
            alien.vx = end.vx;
            step(alien);
            // A downward speed of 10 tells a charge from a turn. The charge moves in the same
            // step, so y is already 20 + 10 = 30.
            if (alien.vy == 10) {
                ++charges;
                EXPECT_EQ(alien.vx, 0);
                EXPECT_EQ(alien.y, 30);
            } else {
                ++turns;
                EXPECT_EQ(alien.x, end.turnedX) << end.x;
                EXPECT_EQ(alien.vx, end.turnedVx) << end.x;
                EXPECT_EQ(alien.y, 20);
            }
        }
        // An even chance gives about 20 of each in 40 seeds; asking for more than 5 leaves wide
        // room for luck while still proving that both happen.
        EXPECT_GT(charges, 5) << end.x;
        EXPECT_GT(turns, 5) << end.x;
    }
}

TEST_F(BigAlienGiantTest, AChargeBouncesOffTheFloorAndReturnsToTheTop) {
    AlienRecord& alien = giant(1000, 580, 20);
    alien.vx = 0;
    alien.vy = 10;
    // 38 steps of 10 lead from 20 down to 400, where the speed is reversed, and another 38 lead
    // back up to 20.
    steps(alien, 38);
    EXPECT_EQ(alien.y, 400);
    EXPECT_EQ(alien.vy, -10);
    EXPECT_EQ(game.shakeFrames, 80);
    steps(alien, 38);
    EXPECT_EQ(alien.y, 20);
    EXPECT_EQ(alien.vx, -4) << "back along the top from the right half";
    EXPECT_EQ(alien.frame, 33);
}

// One phase change. The setup runs on an alien that has just been reset to (300, 100) with a life
// of 2000, so it states just what differs from that.
struct PhaseCase {
    const char* what;
    int phase;
    std::function<void(AlienRecord&)> setUp;
    int next;
    // Frames until the phase changes; 0: not counted.
    int frames;
};

TEST_F(BigAlienGiantTest, ThePhasesFollowEachOther) {
    openWaitingLevel(); // room for the reinforcement
    const PhaseCase cases[] = {
        {"hurt on the top, moving left", 1000,
         [](AlienRecord& a) {
             // The lives in this table lie 1 below round limits: 1699, 1399 and 499 out of 2000.
             a.vx = -4;
             a.life = 1699;
         },
         900, 1},
        {"hurt on the top, moving right", 1000,
         [](AlienRecord& a) {
             a.vx = 4;
             a.life = 1699;
         },
         900, 1},
        {"falling out of the hover, hurt", 900,
         [](AlienRecord& a) {
             a.vy = 0.1f;
             a.life = 1399;
         },
         800, 0},
        {"bouncing along the top edge", 800,
         [](AlienRecord& a) {
             // Starting at the edge, it bounces in each step, so the fifth bounce comes in frame
             // 5.
             a.y = 0;
             a.vx = 4;
         },
         700, 5},
        {"approaching the middle", 600, [](AlienRecord& a) { a.y = 50; }, 599, 25},
        {"approaching, already turned", 600, [](AlienRecord& a) { a.heading = 3; }, 599, 1},
        {"tossed", 599, [](AlienRecord& a) { a.vy = -2; }, 590, 0},
        {"rampaging, hurt", 590, [](AlienRecord& a) { a.life = 499; }, 300, 1},
    };
    for (const PhaseCase& c : cases) {
        // Bounces left over from an earlier case would end the bouncing phase too soon and spoil
        // its frame count.
        waves.bounceCount = 0;
        AlienRecord& alien = giant(c.phase, 300, 100);
        c.setUp(alien);
        int frames = 0;
        // The limit keeps a phase that never changes from hanging the run; the check on the next
        // phase then fails.
        while (alien.counter == c.phase && frames < 1000) {
            step(alien);
            ++frames;
        }
        EXPECT_EQ(alien.counter, c.next) << c.what;
        if (c.frames > 0) {
            EXPECT_EQ(frames, c.frames) << c.what;
        }
    }
}

TEST_F(BigAlienGiantTest, FallingOutOfTheHoverItComesBackFromAbove) {
    for (const auto& [life, phase] : {std::pair{1300.0f, 800}, std::pair{1500.0f, 900}}) {
        AlienRecord& alien = giant(900, 300, 100);
        // A small downward speed puts it past the top of its hover, at the start of the fall.
        alien.vy = 0.1f;
        // 1300 moves on to the bouncing phase, while at 1500 it comes back to hover again.
        alien.life = life;
        while (alien.moveState == kOwnBehaviour) step(alien);
        EXPECT_EQ(alien.counter, phase) << life;
        EXPECT_EQ(alien.y, -200);
        EXPECT_GE(alien.x, 210);
        EXPECT_LT(alien.x, 590);
        // 120 degrees beyond facing down, which a return at 2 degrees a frame turns off in 60
        // frames.
        EXPECT_EQ(alien.heading, 300);
        // Up to 600 the 200 wide alien still fits into a playfield 800 wide.
        EXPECT_LT(alien.homeX, 600);
        EXPECT_LT(alien.homeY, 100);
        EXPECT_EQ(alien.vy, 0);
    }
}

// The fifth bounce fades it, calls a spinner to its aid, and sends it diving like a small one
// until the spinner is gone.
TEST_F(BigAlienGiantTest, AfterTheBouncesASpinnerComesAndThePowerWaitsForItsEnd) {
    // The spinner needs an empty layer slot to appear in, and the later dive needs a path, so both
    // are prepared before the alien is stepped.
    openWaitingLevel();
    loadDives({straightDown(500)});
    waves.bounceCount = 0;
    AlienRecord& alien = giant(800, 300, 0);
    alien.vx = 4;
    steps(alien, 5);
    ASSERT_EQ(alien.counter, 700);
    EXPECT_EQ(alien.power, 0.05f);
    EXPECT_EQ(alien.firstFrame, 35);
    EXPECT_EQ(alien.lastFrame, 36);
    EXPECT_EQ(alien.moveState, kReturning);
    EXPECT_FLOAT_EQ(rig.ship().alertTintSpeed, -0.01f);
    // The pointer is kept because the spinner has to be removed by hand further down.
    AlienRecord* spinner = findLayerAlienOfKind(8);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->x, 300);
    EXPECT_EQ(spinner->y, -200);

    // Back in its place it does not resume its own behaviour: it dives.
    steps(alien, 101);
    EXPECT_EQ(alien.moveState, kInFormation);
    alien.diveDelay = 1;
    steps(alien, 30);
    ASSERT_EQ(alien.moveState, kDiving);
    EXPECT_EQ(alien.power, 0.05f) << "no power while the spinner lives";
    // Ends the spinner without a fight, which is the condition the power is waiting for.
    spinner->active = 0;
    int frames = 0;
    while (alien.power < 1 && frames < 100) {
        step(alien);
        ++frames;
    }
    // Regaining 0.95 within 20 frames takes at least 0.0475 a frame on average.
    EXPECT_LE(frames, 20);
    EXPECT_EQ(alien.power, 1);
    EXPECT_EQ(alien.counter, 600);
}

TEST_F(BigAlienGiantTest, TheRetreatEndsTheAlertAndLeavesItHovering) {
    AlienRecord& alien = giant(590, 300, 100);
    alien.life = 499;
    // Set as the alert would have left it, so that the opposite sign afterwards must come from the
    // retreat.
    rig.ship().alertTintSpeed = -0.01f;
    step(alien);
    EXPECT_EQ(alien.counter, 300);
    EXPECT_FLOAT_EQ(rig.ship().alertTintSpeed, 0.01f);
    EXPECT_EQ(alien.moveState, kReturning);
    EXPECT_EQ(alien.firstFrame, 36);
    EXPECT_EQ(rig.fx().particles[0].kind, 18);
}

TEST_F(BigAlienGiantTest, TheSprayFiresOnceItsTimerPassesTheRate) {
    bool seen[3] = {};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        clearShots();
        seedGameRandom(seed);
        AlienRecord& alien = giant(800, 300, 100);
        waves.sprayTimer = 0;
        // Six calls bring the timer to 6, which equals the rate and does not yet fire. The seventh
        // passes it, fires and sets the timer back to 0.
        for (int i = 0; i < 6; ++i) spray(alien, 6);
        ASSERT_EQ(liveShots(), 0);
        spray(alien, 6);
        EXPECT_EQ(waves.sprayTimer, 0);
        const EnemyShot& shot = rig.fx().enemyShots[0];
        ASSERT_GT(shot.life, 0) << seed;
        // Facing down from the centre (390, 190), 90 out.
        EXPECT_NEAR(shot.x, 390, 0.01);
        EXPECT_NEAR(shot.y, 280, 0.01);
        // The type is drawn at random, so 30 seeds are run and each of the three types must turn
        // up at least once.
        if (shot.type == 9) seen[0] = true;
        if (shot.type == 8) seen[1] = true;
        if (shot.type == 14) seen[2] = true;
        // Eggs, type 8, leave four at a time; the other two types leave singly.
        EXPECT_EQ(liveShots(), shot.type == 8 ? 4 : 1);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

    clearShots();
    AlienRecord& alien = giant(590, 300, 100);
    waves.sprayTimer = 0;
    // 100 calls stay far below a rate of 1000, so the timer just counts up to 100.
    for (int i = 0; i < 100; ++i) spray(alien, 1000);
    EXPECT_EQ(liveShots(), 0) << "the rampage's wall bounce only advances the timer";
    EXPECT_EQ(waves.sprayTimer, 100);
}

TEST_F(BigAlienGiantTest, NoEggsFromASprayLowOnTheScreen) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        clearShots();
        seedGameRandom(seed);
        AlienRecord& alien = giant(800, 300, 320); // the spray starts at y 500
        // Already above the rate of 6, so the single call that follows fires.
        waves.sprayTimer = 7;
        spray(alien, 6);
        for (const EnemyShot& shot : rig.fx().enemyShots) {
            if (shot.life > 0) {
                EXPECT_NE(shot.type, 8) << seed;
            }
        }
    }
}

} // namespace
