/*
 * Follows a capture from the beam to the docking of the rescued ship. pullByBeam lifts the ship
 * and marks the grab on the alien, drawTractorBeam grows and closes the beam and settles the
 * outcome, and updateReturn flies the copy back to become the twin. The beam's length and closing
 * flag live in the shared shipState, not in the alien, so tests that run several beams must reset
 * it between them. The remaining tests place the held copy and its shadow and let an alien hit the
 * twin.
 */
#include "engine/audio/KSample.h"
#include "game/app/SoundState.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/CombatFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Bounds the wait for a beam to close, so that one that stays open fails the frame count and does
// not hang the test.
constexpr int kFrameLimit = 3000;

class CaptureTest : public CombatFixture {
protected:
    // A beaming kind-2 alien centred over the point x, at the height where beams stop.
    static AlienRecord beamerOver(float centreX) {
        // The alien is 46 wide, so 23 is half its width and puts its centre on centreX.
        AlienRecord alien = makeAlien(2, centreX - 23, 370, 46, 40);
        alien.beamOn = 1;
        return alien;
    }

    // One frame of what a beaming alien does once it has turned to face the ship.
    void beamFrame(AlienRecord& alien) {
        // The clock advances before the beam is drawn, so the draw sees the current frame's count.
        // A pull then sets it back to 0, which means the time limit only runs out on a beam that
        // is not pulling.
        alien.beamTime += 1;
        fx().drawTractorBeam(&alien);
        if (ship().pullByBeam(&alien) > 0) alien.beamTime = 0;
    }

    // Beams until the beam is over; the number of frames it took.
    int beamUntilClosed(AlienRecord& alien) {
        int frames = 0;
        while (alien.beamOn && frames < kFrameLimit) {
            beamFrame(alien);
            ++frames;
        }
        return frames;
    }
};

// The lift is half a pixel a frame: 486 - 190 * 0.5 = 391. The spin gains 2 degrees a frame and
// stops at 180 on frame 90, long before the lift ends.
TEST_F(CaptureTest, APullLiftsTheShipTo391In190FramesSpinningItRoundInTheFirst90) {
    ship().x = 400;
    ship().y = 486;
    // Its centre lies 10 pixels to the right of the ship's.
    AlienRecord alien = beamerOver(433);
    for (int frame = 1; frame <= 190; ++frame) {
        const float spin = ship().pullByBeam(&alien);
        EXPECT_EQ(spin, std::min(2.0f * static_cast<float>(frame), 180.0f)) << frame;
        if (frame == 40) {
            EXPECT_EQ(ship().x, 410);
        }
        // One frame before the end the ship is half a pixel too low and must not yet count as
        // grabbed.
        if (frame == 189) {
            EXPECT_EQ(ship().y, 391.5f);
            EXPECT_FALSE(alien.shipGrabbed);
        }
    }
    EXPECT_EQ(ship().y, 391);
    EXPECT_EQ(ship().x, 410);
    EXPECT_TRUE(alien.shipGrabbed);
    EXPECT_TRUE(ship().captureActive);
    EXPECT_TRUE(sounds.worm->isPlaying());
    // A further pull must not lift the ship past the grab height.
    ship().pullByBeam(&alien);
    EXPECT_EQ(ship().y, 391);
}

// The distance is measured between centres, and the ship's lies at x + 23, hence 423 for x = 400.
// Exactly 15 still pulls and 15.25 does not, and a beam that is off does nothing even when it is
// centred.
TEST_F(CaptureTest, ThePullReachesFifteenPixelsEitherSide) {
    struct Case {
        float offset;
        bool beamOn;
        bool pulls;
    };
    const Case cases[] = {
        {15, true, true},   {-15, true, true}, {15.25f, true, false},
        {-16, true, false}, {0, false, false},
    };
    for (const Case c : cases) {
        // A pull moves the ship and leaves spin and captureActive set, so each case has to start
        // from a fresh position and cleared flags.
        ship().x = 400;
        ship().y = 486;
        ship().spinAngle = 0;
        ship().captureActive = false;
        AlienRecord alien = beamerOver(423 + c.offset);
        alien.beamOn = c.beamOn;
        EXPECT_EQ(ship().pullByBeam(&alien) > 0, c.pulls) << c.offset;
        EXPECT_EQ(ship().captureActive, c.pulls) << c.offset;
        EXPECT_EQ(ship().y, c.pulls ? 485.5f : 486) << c.offset;
    }
    EXPECT_EQ(ship().pullByBeam(nullptr), 0);
    EXPECT_EQ(fx().drawTractorBeam(nullptr), 0);
}

// The alien's centre is 123 pixels from the ship's, far out of reach, so beamTime is never reset
// and reaches 600.
TEST_F(CaptureTest, ABeamThatNeverReachesTheShipClosesAfter600Frames) {
    ship().x = 400;
    ship().y = 486;
    AlienRecord alien = beamerOver(300);
    for (int frame = 1; frame < 600; ++frame) beamFrame(alien);
    EXPECT_EQ(shipState.beamLength, 20);
    EXPECT_EQ(shipState.beamDone, 0);
    beamFrame(alien);
    EXPECT_EQ(shipState.beamLength, 19.5f);
    EXPECT_EQ(shipState.beamDone, 1);
    // The beam shrinks by 0.5 a frame and closes at length 3: (19.5 - 3) / 0.5 = 33 frames.
    EXPECT_EQ(beamUntilClosed(alien), 33);
    EXPECT_EQ(alien.beamTime, 1001);
    EXPECT_FALSE(alien.carriesShip);
    EXPECT_FALSE(ship().captured);
    EXPECT_EQ(shipState.beamLength, 3);
    EXPECT_EQ(shipState.beamDone, 0);
    EXPECT_EQ(ship().spinAngle, 0);
    EXPECT_EQ(ship().y, 486);
}

TEST_F(CaptureTest, ABeamEndsWithTheShipTakenOrGivenBack) {
    struct Case {
        const char* name;
        float startY;
        bool grabbed;
        int frames;
    };
    // Each count is the lift plus the closing. From 486 that is 190 frames of lift and 34 to
    // shrink from 20 to 3, so 224. From 450.25 the lift needs 59.25 / 0.5, rounded up to 119, and
    // 119 + 34 = 153. That ship steps from 391.25 past 391, so it is set to 391 without being
    // grabbed. The two short cases end before the beam has grown.
    const Case cases[] = {
        {"from the bottom line", 486, true, 224},
        {"half a pixel below the grab height", 391.5f, true, 2},
        {"between half pixels", 450.25f, false, 153},
        {"above the grab height", 380, false, 2},
    };
    for (const auto& c : cases) {
        ship().resetForNewGame(1);
        // Beam length and closing flag would otherwise carry over from the previous case and
        // change the frame counts.
        shipState = ShipState{};
        ship().x = 400;
        ship().y = c.startY;
        AlienRecord alien = beamerOver(423);
        EXPECT_EQ(beamUntilClosed(alien), c.frames) << c.name;
        EXPECT_FALSE(alien.beamOn) << c.name;
        EXPECT_EQ(alien.beamTime, 1001) << c.name;
        EXPECT_EQ(alien.carriesShip, c.grabbed) << c.name;
        EXPECT_EQ(ship().captured, c.grabbed) << c.name;
        // The controls are back: the spin is over, and without a capture nothing holds them.
        EXPECT_EQ(ship().spinAngle, 0) << c.name;
        EXPECT_EQ(ship().captureActive, c.grabbed) << c.name;
        // A capture puts the player's ship back on the bottom line at 486, while a ship that was
        // not grabbed stays at 391, where the beam left it.
        if (c.grabbed) {
            EXPECT_EQ(ship().x, 400) << c.name;
            EXPECT_EQ(ship().y, 486) << c.name;
        } else {
            EXPECT_EQ(ship().y, 391) << c.name;
        }
    }
}

// A beam that closes without a grab normally leaves captureActive off. During a return flight that
// flag belongs to the flight, and clearing it would stop updateReturn from moving the copy.
TEST_F(CaptureTest, AnUngrabbedBeamLeavesARescueFlightAlone) {
    ship().y = 486;
    ship().returnActive = true;
    ship().captureActive = true;
    AlienRecord alien = beamerOver(300);
    beamUntilClosed(alien);
    EXPECT_TRUE(ship().returnActive);
    EXPECT_TRUE(ship().captureActive);
}

TEST_F(CaptureTest, TheRescuedCopyDocksOnlyOnceAllThreeHaveArrived) {
    struct Case {
        const char* last;
        float heldX;
        float heldY;
        float shipX;
        int frames;
    };
    // In each case one distance is the longest. The copy moves 1 pixel a frame sideways (345 to
    // 395 in 50) and 2 down (286 to 486 in 100), and the ship moves 2 sideways (654 to 354 in
    // 150). The third case also brings the copy in from the right of its dock.
    const Case cases[] = {
        {"the copy's x", 345, 466, 374, 50},
        {"the copy's height", 390, 286, 360, 100},
        {"the ship's x", 400, 476, 654, 150},
    };
    for (const auto& c : cases) {
        ship().resetForNewGame(1);
        ship().y = 300;
        ship().returnActive = ship().captureActive = ship().captured = true;
        ship().heldShipX = c.heldX;
        ship().heldShipY = c.heldY;
        ship().heldShipAngle = 60;
        ship().x = c.shipX;
        // Stops one frame short, so that the single call after the checks must be the one that
        // docks.
        for (int frame = 1; frame < c.frames; ++frame) ship().updateReturn();
        EXPECT_FALSE(ship().twin) << c.last;
        EXPECT_TRUE(ship().returnActive) << c.last;
        ship().updateReturn();
        EXPECT_TRUE(ship().twin) << c.last;
        EXPECT_EQ(ship().shipCount, 2) << c.last;
        EXPECT_FALSE(ship().returnActive) << c.last;
        EXPECT_FALSE(ship().captureActive) << c.last;
        EXPECT_EQ(ship().heldShipX, 395) << c.last;
        EXPECT_EQ(ship().heldShipY, 486) << c.last;
        EXPECT_EQ(ship().heldShipAngle, 0) << c.last;
        EXPECT_EQ(ship().x, 354) << c.last;
        EXPECT_EQ(ship().y, 486) << c.last;
        EXPECT_TRUE(sounds.worm->isPlaying()) << c.last;
        // Silences the sample so that the next case can only find it playing if its own docking
        // started it.
        sounds.worm->stop();
    }
}

// returnActive and captureActive must both be set before the copy moves; either one alone leaves
// it in place.
TEST_F(CaptureTest, TheReturnFlightWaitsForTheRelease) {
    ship().heldShipX = 100;
    ship().heldShipY = 100;
    for (bool returning : {false, true}) {
        ship().returnActive = returning;
        ship().captureActive = !returning;
        ship().updateReturn();
        EXPECT_EQ(ship().heldShipY, 100) << returning;
    }
}

TEST_F(CaptureTest, TheHeldCopyHangsBelowItsCarrierAndSwingsWithIt) {
    struct Case {
        float angle;
        float x;
        float y;
    };
    // The three positions lie on a circle of radius 30 around (310, 190): straight below at 0
    // degrees, to the right at 90 and above at 180. The tolerance allows for rounding in the
    // rotation.
    for (const Case c : {Case{0, 310, 220}, Case{90, 340, 190}, Case{180, 310, 160}}) {
        AlienRecord alien = makeAlien(2, 300, 200);
        ship().drawHeldShip(300, 200, c.angle, &alien);
        EXPECT_NEAR(ship().heldShipX, c.x, 1e-3) << c.angle;
        EXPECT_NEAR(ship().heldShipY, c.y, 1e-3) << c.angle;
        EXPECT_EQ(ship().heldShipAngle, c.angle);
    }
}

TEST_F(CaptureTest, TheCopysShadowIsDrawnOnlyWhileItIsHeld) {
    AlienRecord alien = makeAlien(2, 300, 200);
    // The shadow call stores the copy's position, so zeros that stay zero show that it returned
    // early. Once captured is set, it gives the same place as drawHeldShip does at angle 0.
    ship().heldShipX = ship().heldShipY = 0;
    ship().drawHeldShipShadow(300, 200, 0, &alien);
    EXPECT_EQ(ship().heldShipX, 0);
    ship().captured = true;
    ship().drawHeldShipShadow(300, 200, 0, &alien);
    EXPECT_EQ(ship().heldShipX, 310);
    EXPECT_EQ(ship().heldShipY, 220);
}

// Losing the twin also has to clear captured, which is set here beforehand, and must start neither
// a rescue flight nor a new capture.
TEST_F(CaptureTest, AnAlienTouchingOnlyTheTwinTakesTheTwinAndNoEnergy) {
    ship().energy = 50;
    ship().twin = ship().captured = true;
    ship().shipCount = 2;
    // Between the ship's box (to x + 36) and the twin's (from x + 53).
    AlienRecord alien = makeAlien(4, ship().x + 50, ship().y + 20, 20, 20);
    ship().hitByAlien(&alien);
    EXPECT_FALSE(ship().twin);
    EXPECT_FALSE(ship().captured);
    EXPECT_FALSE(ship().returnActive);
    EXPECT_FALSE(ship().captureActive);
    EXPECT_EQ(ship().shipCount, 1);
    EXPECT_EQ(ship().energy, 50);
    EXPECT_EQ(alien.life, 99);
    // The burst goes off where the twin flew.
    const auto burst = std::ranges::find_if(
        fx().particles, [](const Particle& p) { return p.life > 0 && p.kind == 14; });
    ASSERT_NE(burst, fx().particles.end());
    // The twin flies 41 pixels to the right of the ship, the same distance as between the docking
    // positions 395 and 354, and the burst starts 15 pixels further in.
    EXPECT_EQ(burst->x, ship().x + 41 + 15);
    EXPECT_EQ(burst->y, ship().y + 25);
}

// Counterpart to the test above: the alien spans x + 50 to x + 70, clear of the ship's own box, so
// without a twin nothing is touched and the alien keeps its full life.
TEST_F(CaptureTest, WithoutTheTwinTheSameAlienMissesTheShip) {
    ship().energy = 50;
    AlienRecord alien = makeAlien(4, ship().x + 50, ship().y + 20, 20, 20);
    ship().hitByAlien(&alien);
    EXPECT_EQ(alien.life, 100);
    EXPECT_EQ(ship().energy, 50);
}

} // namespace
