/*
 * Carries the player's ship through capture and return: an alien's beam lifts it, a copy hangs
 * from the carrier, and a returning copy comes down to join the ship as its twin. The draw methods
 * set the held ship's position and angle afresh from the carrier, while updateReturn moves them on
 * from the values it finds. updateReturn runs only while returnActive and captureActive are both
 * set.
 */
#include "game/app/GameMath.h"
#include "game/app/SoundState.h"
#include "game/level/LevelRecords.h"
#include "game/ship/CombatSounds.h"
#include "game/ship/PlayerShip.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.2957763671875f;
// The height the beam lifts the ship to; meeting it exactly completes the grab.
constexpr float kGrabHeight = 391;
constexpr float kPullReach = 15;
constexpr float kHomeY = 486;
// Where the returning copy and the ship meet, 41 pixels apart.
constexpr float kDockX = 395;
constexpr float kShipDockX = 354;

// Moves value by step towards target without passing it.
void approach(float& value, float target, float step) {
    // Clamping lands the value exactly on the target, which the equality tests in updateReturn
    // rely on: 353 moved by 2 towards 354 gives 354, not 355.
    if (value < target) {
        value = std::fmin(value + step, target);
    } else if (value > target) {
        value = std::fmax(value - step, target);
    }
}

// The copy hangs below the carrier, swinging with its heading.
void holdAt(PlayerShip& ship, float ax, float ay, float angle) {
    // At angle 0 the copy sits at ax + 10, ay + 20.
    ship.heldShipX = ax + 10 + 30 * gameSin(angle / kDegreesPerRadian);
    ship.heldShipY = ay - 10 + 30 * gameCos(angle / kDegreesPerRadian);
    ship.heldShipAngle = angle;
}

} // namespace

float PlayerShip::pullByBeam(AlienRecord* alien) {
    if (!alien || !alien->beamOn) return 0;
    const float alienCentre = alien->x + alien->width / 2;
    // x + 23 is the middle of the 46-pixel-wide ship; the beam takes hold within 15 pixels to
    // either side.
    if (std::fabs(alienCentre - (x + 23)) > kPullReach) return 0;
    approach(x, alienCentre - 23, 0.25f);
    captureActive = true;
    if (spinAngle < 180) spinAngle += 1;
    if (spinAngle < 180) spinAngle += 1;
    y -= 0.5f;
    // Steps of 0.5 are exact in a float, so from 486 the ship meets 391 after 190 frames. On the
    // next frame y is 390.5 here and is then put back to 391, so the grab and its sound come once.
    if (y == kGrabHeight) {
        alien->shipGrabbed = 1;
        playSound(sounds.worm);
    }
    if (y <= kGrabHeight) y = kGrabHeight;
    return spinAngle;
}

void PlayerShip::drawHeldShip(float ax, float ay, float angle, AlienRecord* alien) {
    if (!alien) return;
    holdAt(*this, ax, ay, angle);
    if (shipPicture) {
        shipPicture->blitEx(0, 0, 46, 70, static_cast<int>(heldShipX), static_cast<int>(heldShipY),
                            angle + 180, 1, 1);
    }
}

void PlayerShip::drawHeldShipShadow(float ax, float ay, float angle, AlienRecord* alien) {
    if (!alien || !captured) return;
    holdAt(*this, ax, ay, angle);
    if (shipPicture) {
        KGraphic::setColor(0, 0, 0, 0.2f);
        shipPicture->blitEx(0, 0, 46, 70, static_cast<int>(heldShipX - 25),
                            static_cast<int>(heldShipY + 12), angle + 180, 1, 1);
        KGraphic::setColor(1, 1, 1, 1);
    }
}

void PlayerShip::updateReturn() {
    if (!returnActive || !captureActive) return;
    setSoundVolume(sounds.tchoo, 50);
    heldShipY += 2;
    // The copy turns upright by 4 degrees a frame, so 180 takes 45 frames.
    if (heldShipAngle > 0) {
        heldShipAngle -= 4;
        if (heldShipAngle <= 0) heldShipAngle = 0;
    }
    if (heldShipY >= kHomeY) heldShipY = kHomeY;
    approach(heldShipX, kDockX, 1);

    if (shipPicture) {
        KGraphic::setColor(0, 0, 0, 0.2f);
        shipPicture->blitEx(0, 0, 46, 70, static_cast<int>(heldShipX - 25),
                            static_cast<int>(heldShipY + 12), heldShipAngle, 1, 1);
        KGraphic::setColor(1, 1, 1, 1);
        shipPicture->blitEx(0, 0, 46, 70, static_cast<int>(heldShipX), static_cast<int>(heldShipY),
                            heldShipAngle, 1, 1);
    }

    approach(x, kShipDockX, 2);
    // Docking waits until the copy is in place both ways and the ship has reached its own spot;
    // whichever arrives first stays there.
    if (heldShipX == kDockX && heldShipY >= kHomeY && x == kShipDockX) {
        setSoundVolume(sounds.tchoo, 0);
        playSound(sounds.worm);
        twin = true;
        returnActive = false;
        captureActive = false;
        shipCount = 2;
        y = kHomeY;
    }
}

void PlayerShip::loseTwin() {
    // With both return flags cleared, updateReturn does nothing until they are set again.
    twin = false;
    captured = false;
    returnActive = false;
    captureActive = false;
    shipCount = 1;
    explode(true);
}
