/*
 * Sends aliens on dives along loaded paths and checks where each dive starts, ends and leads next.
 * An alien goes from its formation place to diving, then to returning and back to its place, and
 * diveDelay counts down to the next start. Tests of a single alien move it with step(); those on
 * the dive limit, missing paths and captures open a level first and run whole frames, because
 * there the aliens' order or the ship's state matters.
 */
#include "game/ship/PlayerShip.h"
#include "tests/game/level/AlienScenario.h"

#include <cmath>
#include <limits>

namespace {

using AlienDiveTest = AlienScenario;

// In its formation place at (x, y), due to dive in this frame.
AlienRecord& readyToDive(int slot, int kind, float x, float y) {
    AlienRecord& alien = freeAlien(slot, kind, x, y);
    alien.diveDelay = 1;
    return alien;
}

TEST_F(AlienDiveTest, ADiveFollowsItsPathTwoPointsAFrameAndEndsAfterTheLast) {
    loadDives({straightDown(200)});
    AlienRecord& alien = readyToDive(0, 4, 300, 100);
    step(alien);
    ASSERT_EQ(alien.moveState, kDiving);
    EXPECT_EQ(alien.y, 102) << "the dive starts on point 2";
    EXPECT_EQ(alien.originY, 100);
    // The path is added to originY, which stays at 100 during the dive. Point 198 is the last one
    // reached, as the next step of two would pass the end.
    for (int point = 4; point <= 198; point += 2) {
        step(alien);
        ASSERT_EQ(alien.y, 100 + point);
        ASSERT_EQ(alien.drawAngle, 179) << "the heading the path gives its points";
    }
    step(alien);
    EXPECT_EQ(alien.moveState, kReturning);
    EXPECT_EQ(alien.y, 298) << "198 below its start, where the dive ended";
    // The origin moves to where the dive ended, so the flight home starts from there without a
    // jump.
    EXPECT_EQ(alien.originY, 298);
    EXPECT_EQ(alien.heading, 0);
    EXPECT_GE(alien.diveDelay, 30);
    EXPECT_LT(alien.diveDelay, 50);
}

TEST_F(AlienDiveTest, ADiveEndingOffTheBottomOrTheSidesComesBackFromAbove) {
    struct Case {
        float startX;
        float startY;
        const char* path;
        float endY;
    };
    // Path 0 goes down, 1 right and 2 left, which is how the first letter of each case picks its
    // number below. The last point used lies 2 short of the end: 250 + 598 = 848 on the right, 320
    // - 288 = 32 on the left.
    loadDives({straightDown(200), "0 0  300 0  500 0  600 0", "0 0  -100 0  -200 0  -290 0"});
    for (const Case c :
         {Case{300, 389, "down, ending at 587", 587}, Case{300, 390, "down, ending at 588", 588},
          Case{300, 392, "down, ending at 590", -40}, Case{250, 100, "right, ending at 848", -40},
          Case{320, 100, "left, ending at 32", -40}, Case{340, 100, "left, ending at 52", 100}}) {
        AlienRecord& alien = readyToDive(0, 4, c.startX, c.startY);
        const int path = c.path[0] == 'd' ? 0 : c.path[0] == 'r' ? 1 : 2;
        // The path is drawn at random: dive until this one comes up.
        for (int tries = 0; tries < 100; ++tries) {
            // A cleared record makes every try a first dive; from the third dive on, the alien
            // would get a new place.
            alien = AlienRecord{};
            alien = readyToDive(0, 4, c.startX, c.startY);
            step(alien);
            if (alien.kamikazePath == path) break;
        }
        ASSERT_EQ(alien.kamikazePath, path);
        while (alien.moveState == kDiving) step(alien);
        EXPECT_EQ(alien.y, c.endY) << c.path;
        EXPECT_EQ(alien.originY, c.endY) << c.path;
        // From there it flies down to its place.
        steps(alien, 100);
        EXPECT_NEAR(alien.y, c.startY, 0.01) << c.path;
    }
}

TEST_F(AlienDiveTest, FromTheThirdDiveOnItComesBackToANewPlace) {
    loadDives({straightDown(20)});
    AlienRecord& alien = readyToDive(0, 4, 300, 100);
    for (int dive = 1; dive <= 6; ++dive) {
        const float before = alien.homeX;
        alien.diveDelay = 1;
        // Put back by hand instead of flying home, so that six dives start in six steps.
        alien.moveState = kInFormation;
        step(alien);
        ASSERT_EQ(alien.moveState, kDiving);
        EXPECT_EQ(alien.diveCount, static_cast<float>(dive));
        if (dive < 3) {
            EXPECT_EQ(alien.homeX, before) << dive;
        } else {
            EXPECT_GE(alien.homeX, 10) << dive;
            // The range is 780 less the width of 40, moved right by 10, so the place lies from 10
            // up to but not including 750.
            EXPECT_LT(alien.homeX, 780 - 40 + 10) << dive;
        }
    }
}

TEST_F(AlienDiveTest, ANewPlaceForAnyWidthStaysInRange) {
    loadDives({straightDown(20)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // At 779 the range 780 - width is 1 and leaves only x 10. From 780 on it is zero or less and
    // can't serve as a modulus, and infinity and NaN have no int value at all. A width of -5
    // widens the range to 785, so the highest place is 10 + 784 = 794.
    for (const float width : {779.0f, 779.5f, 780.0f, 1000.0f, 1e30f, inf, nan, -5.0f}) {
        AlienRecord& alien = readyToDive(0, 4, 300, 100);
        alien.width = width;
        // Two dives already counted make the next one the third, the first that picks a new place.
        alien.diveCount = 2;
        step(alien);
        ASSERT_EQ(alien.moveState, kDiving) << width;
        // NaN fails this comparison and so takes the range check below.
        if (width >= 779) {
            EXPECT_EQ(alien.homeX, 10) << width;
        } else {
            EXPECT_GE(alien.homeX, 10) << width;
            EXPECT_LT(alien.homeX, 795) << width;
        }
    }
}

// The dive limit counts the divers met so far in the frame's order: free aliens first, then
// layer 0 slots 0 to 31, then layer 1 and so on.
TEST_F(AlienDiveTest, TheDiveLimitSeesOnlyTheDiversBeforeInTheFrame) {
    loadDives({straightDown(300)});
    openSource("level\nlevelLength 100000\n"
               "layer\n    trigger 200000\n    segment 0 0  0 100  0 200  0 300\n"
               "    alien 4 100 100\n    alien 4 200 100\n    alien 4 300 100\n"
               "    alien 4 400 100\n"
               "layer\n    trigger 0\n");
    // Slots 0 and 1 meet one diver, the free alien that has just started, and count down from 5 to
    // 4. Slot 2, already diving, brings the count to the limit of 2, so slot 3 stays at 5.
    game.kamikazeLimit = 2;
    LevelLayer& layer = *levelState.levelFile.layer(0);
    for (int j = 0; j < 4; ++j) {
        AlienRecord& alien = layer.aliens[j];
        alien.freeMove = 1;
        alien.moveState = kInFormation;
        alien.x = alien.originX = 100.0f * static_cast<float>(j + 1);
        alien.y = alien.originY = 100;
        alien.diveDelay = 5;
    }
    layer.aliens[2].moveState = kDiving; // already on its way down
    layer.aliens[2].pathPos = 2;
    // The free alien, moved first, starts a dive: one diver before slot 0.
    readyToDive(0, 4, 600, 100);
    frames(1);
    EXPECT_EQ(waves.freeAliens.aliens[0].moveState, kDiving);
    EXPECT_EQ(layer.aliens[0].diveDelay, 4) << "one diver before it";
    EXPECT_EQ(layer.aliens[1].diveDelay, 4) << "one diver before it";
    EXPECT_EQ(layer.aliens[3].diveDelay, 5) << "two divers before it";
    EXPECT_EQ(waves.divingCount, 2);
    // With the limit not reached, the alien after the divers starts its own dive.
    layer.aliens[3].diveDelay = 1;
    game.kamikazeLimit = 3;
    frames(1);
    EXPECT_EQ(layer.aliens[3].moveState, kDiving);
    // The 2 is now made of slot 2 and slot 3. The free alien added one only in the frame it
    // started its dive.
    EXPECT_EQ(waves.divingCount, 2) << "diving free aliens are never counted";
}

TEST_F(AlienDiveTest, WithoutDivePathsNoDiveStarts) {
    openWaitingLevel();
    AlienRecord& alien = readyToDive(0, 4, 300, 100);
    // The delay of 1 runs out at once, so without the check for paths a dive would start in the
    // first of these frames.
    frames(300);
    EXPECT_EQ(alien.moveState, kInFormation);
    EXPECT_NEAR(std::hypot(alien.x - 300, alien.y - 100), 6, 0.001) << "still circling";
}

TEST_F(AlienDiveTest, APathNumberOutsideTheTableEndsTheDiveWhereItIs) {
    loadDives({straightDown(200)});
    // Only path 0 is loaded, so 1 is the first number without points. The negative ones must be
    // caught as well before they are used as an index.
    for (const int path : {1, 99, 100, -1, std::numeric_limits<int>::min()}) {
        AlienRecord& alien = freeAlien(0, 4, 300, 100);
        alien.moveState = kDiving;
        alien.pathPos = 2;
        alien.kamikazePath = path;
        step(alien);
        EXPECT_EQ(alien.moveState, kReturning) << path;
        EXPECT_EQ(alien.x, 300) << path;
        EXPECT_EQ(alien.y, 100) << path;
    }
}

TEST_F(AlienDiveTest, APathOfFewerThanThreePointsEndsTheDiveNextFrameWithoutMoving) {
    // A curve this short gives fewer than three points, so point 2, where a dive starts, does not
    // exist. The alien still counts as diving for one frame, but keeps its y.
    loadDives({"0 0  0 0.5  0 1  0 2"});
    ASSERT_LT(pointCount(levelState.kamikaze.paths[0]), 3);
    AlienRecord& alien = readyToDive(0, 4, 300, 100);
    step(alien);
    EXPECT_EQ(alien.moveState, kDiving);
    EXPECT_EQ(alien.y, 100);
    EXPECT_EQ(alien.drawAngle, 180);
    step(alien);
    EXPECT_EQ(alien.moveState, kReturning);
    EXPECT_EQ(alien.y, 100);
}

TEST_F(AlienDiveTest, ACaptureStopsTheDivesAndTurnsTheDiversBack) {
    loadDives({straightDown(300)});
    openWaitingLevel();
    AlienRecord& waiting = readyToDive(0, 4, 300, 100);
    AlienRecord& diver = freeAlien(1, 4, 400, 100);
    diver.moveState = kDiving;
    diver.pathPos = 40;
    AlienRecord& gunship = freeAlien(2, 16, 500, 100);
    gunship.moveState = kOwnBehaviour;
    gunship.heading = 170;
    // The same state and path position as the diver, but of kind 2, which a capture lets fly on.
    AlienRecord& carrier = freeAlien(3, 2, 600, 100);
    carrier.moveState = kDiving;
    carrier.pathPos = 40;
    rig.ship().captureActive = true;
    frames(1);
    EXPECT_EQ(waiting.moveState, kInFormation);
    EXPECT_EQ(waiting.diveDelay, 1) << "no countdown during a capture";
    EXPECT_EQ(diver.moveState, kReturning);
    EXPECT_EQ(gunship.moveState, kReturning);
    EXPECT_EQ(carrier.moveState, kDiving) << "the carrier flies on";
    // The capture is still on: 200 frames bring the diver home, and the waiting alien, due since
    // the first frame, must still not have left.
    frames(200);
    EXPECT_EQ(waiting.moveState, kInFormation);
    EXPECT_EQ(diver.moveState, kInFormation);
}

} // namespace
