/*
 * Flies one alien of kind 2 down a straight path, first clear of the ship and then over it, and
 * follows its beam frame by frame. The constructor loads the path, opens a level and places the
 * ship; carrier() then sets up the alien with its dive due at once. Each frames(1) moves the game
 * on, and between frames the tests read the results from the alien and from the ship's capture
 * flags.
 */
#include "game/ship/PlayerShip.h"
#include "tests/game/level/AlienScenario.h"

namespace {

class AlienCaptureTest : public AlienScenario {
protected:
    AlienCaptureTest() {
        // With a single path loaded, the random choice of a dive path has only one outcome.
        loadDives({straightDown(300)});
        openWaitingLevel();
        rig.ship().x = 400;
        rig.ship().y = 486;
    }

    // A carrier in its place at (x, 300), about to dive straight down.
    static AlienRecord& carrier(float x) {
        AlienRecord& alien = freeAlien(0, 2, x, 300);
        alien.diveDelay = 1;
        return alien;
    }
};

struct BeamLog {
    int starts = 0;
    int framesOn = 0;
    int lastFrameOn = 0;
};

// Frames until the alien is back in its place, counting the beams it opened.
BeamLog diveAndReturn(AlienRecord& alien, int limit = 3000) {
    BeamLog log;
    bool wasOn = false;
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        const bool on = alien.beamOn == 1;
        // A beam counts when it goes from off to on, so one that stays open for hundreds of frames
        // is still one start.
        if (on && !wasOn) ++log.starts;
        if (on) {
            ++log.framesOn;
            log.lastFrameOn = frame;
        }
        wasOn = on;
        // The alien is in its place before the dive as well, so the first frame must not count as
        // the return.
        if (frame > 1 && alien.moveState == kInFormation) break;
    }
    return log;
}

TEST_F(AlienCaptureTest, ABeamThatMissesTheShipClosesAndTheCarrierFliesHome) {
    AlienRecord& alien = carrier(100);
    frames(1);
    ASSERT_EQ(alien.moveState, kDiving);
    while (alien.beamOn == 0) frames(1);
    EXPECT_EQ(alien.y, 370) << "it stops where the beam reaches the ship's height";
    const float beamX = alien.x;
    int frame = 0;
    while (alien.beamOn == 1 && frame < 2000) {
        frames(1);
        ++frame;
        if (alien.beamOn == 1) {
            ASSERT_EQ(alien.x, beamX);
            ASSERT_EQ(alien.y, 370);
        }
    }
    // It turns up to heading 0 first (179 frames), then beams for 600 frames and closes.
    EXPECT_GT(frame, 179 + 600);
    EXPECT_LT(frame, 179 + 600 + 40);
    EXPECT_EQ(alien.beamTime, 1001);
    EXPECT_EQ(alien.moveState, kReturning) << "back to its place in the frame the beam closed";
    EXPECT_EQ(alien.carriesShip, 0);
    EXPECT_FALSE(rig.ship().captured);
    EXPECT_FALSE(rig.ship().captureActive);
}

TEST_F(AlienCaptureTest, OneBeamPerDive) {
    AlienRecord& alien = carrier(100);
    for (int dive = 1; dive <= 2; ++dive) {
        alien.diveDelay = 1;
        const BeamLog log = diveAndReturn(alien);
        ASSERT_EQ(alien.moveState, kInFormation) << dive;
        EXPECT_EQ(log.starts, 1) << dive;
        EXPECT_EQ(alien.beamTime, 1001) << "no beam until the next dive starts";
    }
}

TEST_F(AlienCaptureTest, APullTakesTheShipAndNobodyDivesOrFiresMeanwhile) {
    // The carrier's centre 3 pixels left of the ship's.
    AlienRecord& alien = carrier(400);
    AlienRecord& other = freeAlien(1, 4, 600, 100);
    // The long delay keeps this alien in its place until the capture begins. It is then set to 1,
    // so that it would dive in the very next frame if the capture did not hold it.
    other.diveDelay = 100000;
    while (!rig.ship().captureActive) frames(1);
    ASSERT_EQ(other.moveState, kInFormation);
    other.diveDelay = 1;
    int pulled = 0;
    while (rig.ship().captureActive && alien.moveState == kDiving) {
        frames(1);
        ++pulled;
        ASSERT_EQ(other.moveState, kInFormation) << "no dive while the ship is being taken";
        ASSERT_EQ(liveShots(), 0);
        ASSERT_LT(pulled, 2000);
    }
    EXPECT_EQ(alien.carriesShip, 1);
    EXPECT_TRUE(rig.ship().captured);
    EXPECT_EQ(rig.ship().y, 486) << "a fresh ship";
    EXPECT_TRUE(rig.ship().captureActive) << "until the carrier is back in its place";
    // The countdown stood still during the capture, which is why this alien can dive as soon as
    // the capture is released below.
    EXPECT_EQ(other.diveDelay, 1);
    // The carrier holds the copy under it and lets go of the capture once in its place.
    while (alien.moveState != kInFormation) frames(1);
    frames(1);
    EXPECT_FALSE(rig.ship().captureActive);
    EXPECT_NEAR(rig.ship().heldShipX, alien.x + 10, 31);
    EXPECT_EQ(other.moveState, kDiving) << "the dives go on";
}

} // namespace
