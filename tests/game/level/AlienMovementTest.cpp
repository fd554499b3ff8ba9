/*
 * Follows an alien through its return to the formation, its circling there and the dives that
 * start from it, counting exact frames. A return joins two motions, the flight to the place and
 * the turn to face down, and the alien changes state only once both are finished. Which state
 * comes next depends on its kind and, for the largest one, on its power.
 */
#include "tests/game/level/AlienScenario.h"

#include <cmath>

namespace {

using AlienMovementTest = AlienScenario;

// Starting its return with heading 0 from (100, 400) to a place centred 6 to the right of
// (300, 120).
AlienRecord& returning(int kind) {
    // The flight aims at 294 + 6 = 300 across and 120 down. Each call resets slot 0, so an earlier
    // reference then shows the new alien.
    AlienRecord& alien = freeAlien(0, kind, 100, 400);
    alien.homeX = 294;
    alien.homeY = 120;
    alien.heading = 0;
    alien.moveState = kReturning;
    return alien;
}

TEST_F(AlienMovementTest, TheReturnTakesAHundredFramesAndFormsUpOnceFacingDown) {
    AlienRecord& alien = returning(4);
    // 89 frames at 2 degrees make 178; the 90th completes the half turn, ten frames before the
    // flight ends.
    steps(alien, 89);
    EXPECT_EQ(alien.heading, 178);
    step(alien);
    EXPECT_EQ(alien.heading, 180) << "2 degrees a frame while it flies";
    steps(alien, 10);
    EXPECT_EQ(alien.moveState, kReturning) << "still flying in frame 100";
    EXPECT_NEAR(alien.x, 300, 0.01);
    EXPECT_NEAR(alien.y, 120, 0.01);
    step(alien);
    EXPECT_EQ(alien.moveState, kInFormation) << "frame 101";
    EXPECT_EQ(alien.diveDelay, 60);
    EXPECT_EQ(alien.originX, alien.x);
    EXPECT_EQ(alien.stateTime, 0);
}

TEST_F(AlienMovementTest, ATurnLeftAfterTheFlightGoesOnAtOneDegreeAFrame) {
    AlienRecord& alien = returning(4);
    alien.heading = 400; // 220 to turn: 200 in the flight, then 1 a frame
    // 100 frames take the heading from 400 to 200. The remaining 20 degrees hold the alien in its
    // return until frame 120, although it has already arrived.
    steps(alien, 100);
    EXPECT_EQ(alien.heading, 200);
    steps(alien, 19);
    EXPECT_EQ(alien.moveState, kReturning);
    step(alien);
    EXPECT_EQ(alien.heading, 180);
    EXPECT_EQ(alien.moveState, kInFormation);
}

TEST_F(AlienMovementTest, TheFormationPlaceLeadsEachKindToItsNextState) {
    struct Case {
        int kind;
        float power;
        int state;
        // Kind 9 turns the 180 degrees in 45 frames, so at 4 degrees a frame instead of 2.
        int framesToFaceDown;
    };
    for (const Case c : {Case{4, 1, kInFormation, 90}, Case{8, 1, kOwnBehaviour, 90},
                         Case{9, 1, kOwnBehaviour, 45}, Case{22, 1, kOwnBehaviour, 90},
                         Case{22, 0.5f, kInFormation, 90}, Case{16, 1, kInFormation, 90}}) {
        AlienRecord& alien = returning(c.kind);
        // Set after the helper, which fills in a power of 1. The two cases of kind 22 differ in
        // this value alone: weakened, it joins the formation and does not start its own behaviour.
        alien.power = c.power;
        steps(alien, c.framesToFaceDown);
        EXPECT_EQ(alien.heading, 180) << c.kind;
        steps(alien, 100 - c.framesToFaceDown);
        EXPECT_EQ(alien.moveState, kReturning) << c.kind;
        waves.aliveCount = 0;
        step(alien);
        EXPECT_EQ(alien.moveState, c.state) << c.kind << " with power " << c.power;
    }
}

TEST_F(AlienMovementTest, ASniperComesBackWithItsSightCleared) {
    AlienRecord& alien = returning(10);
    // Stands for the aim built up during a dive; the first step of the return must drop it.
    alien.power = 2.5f;
    step(alien);
    EXPECT_EQ(alien.power, 0);
}

TEST_F(AlienMovementTest, InTheFormationItCirclesItsPlace) {
    AlienRecord& alien = freeAlien(0, 4, 200, 100);
    for (int i = 0; i < 200; ++i) {
        step(alien);
        const float r = std::hypot(alien.x - 200, alien.y - 100);
        ASSERT_NEAR(r, 6, 0.001) << i;
        // The time serves as the angle of the circle and has to wrap after about one full turn of
        // 2 pi.
        ASSERT_LE(alien.stateTime, 6.28f);
    }
}

// Kinds the sprite bank has no entry for, and kinds beyond any table, fly like small aliens,
// never fire and never draw.
TEST_F(AlienMovementTest, UnknownKindsFlyAsPlainAliens) {
    loadDives({straightDown(60)});
    // 23 follows the largest kind used in these tests, 149 to 151 straddle 150, and the last two
    // lie far outside on either side.
    for (const int kind : {23, 149, 150, 151, 100000, -7}) {
        AlienRecord& alien = returning(kind);
        steps(alien, 101);
        EXPECT_EQ(alien.moveState, kInFormation) << kind;
        alien.diveDelay = 1;
        step(alien);
        EXPECT_EQ(alien.moveState, kDiving) << kind;
        // With the step before, that is 30 frames for a path of 60 pixels, or 2 pixels a frame.
        steps(alien, 29);
        EXPECT_EQ(alien.moveState, kReturning) << kind;
        EXPECT_EQ(liveShots(), 0) << kind;
    }
}

} // namespace
