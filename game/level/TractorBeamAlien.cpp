#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/ship/PlayerShip.h"

namespace {

// The beam holds the alien at this height above the ship.
constexpr float kBeamHeight = 370;
constexpr int kBeamAttemptLimit = 800;
// The beam step raises beamTime past this once the beam has closed.
constexpr int kBeamClosed = 1000;

float beam(AlienRecord& alien, float angle) {
    PlayerShip& ship = *game.ship;
    if (alien.beamOn == 1) {
        alien.x = alien.originX;
        alien.y = kBeamHeight;
    }
    if (alien.x > 20 && alien.x < 780 && alien.beamOn == 0 && alien.beamTime <= 0) {
        alien.beamOn = 1;
        alien.beamTime = 0;
    }
    if (alien.beamOn == 1) {
        if (alien.heading > 0) alien.heading -= 1;
        angle = alien.heading;
        if (alien.heading == 0) {
            alien.beamTime += 1;
            game.fx->drawTractorBeam(&alien);
            // Every frame of pulling starts the count of the beam's frames again.
            if (ship.pullByBeam(&alien) > 0) alien.beamTime = 0;
        }
    }
    if (alien.beamTime > kBeamClosed) {
        alien.beamOn = 0;
        sendToFormation(alien);
    }
    return angle;
}

} // namespace

float tractorBeamStep(AlienRecord& alien, float angle) {
    PlayerShip& ship = *game.ship;
    if (alien.carriesShip == 1) {
        // Back in its place the carrier lets the player fight on with the fresh ship.
        if (alien.moveState == kInFormation) ship.captureActive = false;
        ship.drawHeldShip(alien.x, alien.y, angle, &alien);
    }
    if (alien.y >= kBeamHeight && alien.beamTime < kBeamAttemptLimit && !ship.captured) {
        angle = beam(alien, angle);
    }
    return angle;
}
