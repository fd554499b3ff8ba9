#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelRecords.h"
#include "game/ship/CombatSounds.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

#include <cmath>

namespace {

constexpr float kTurn = 6.28f;
constexpr float kRestLength = 3;
constexpr float kFullLength = 20;
constexpr float kLengthStep = 0.5f;
// Once the pull has lifted the ship this high the beam closes.
constexpr float kLiftedY = 391;
constexpr int kOpenFrames = 600;
constexpr int kClosing = 601;
// Sends the alien back to its formation place.
constexpr int kBeamOver = 1001;

// The beam is closed: the alien takes the ship along if the pull got hold of it.
void finishBeam(AlienRecord& alien, PlayerShip& ship) {
    setSoundVolume(sounds.beaming, 0);
    shipState.beamDone = 0;
    alien.beamOn = 0;
    alien.beamTime = kBeamOver;
    alien.carriesShip = alien.shipGrabbed;
    ship.captured = alien.shipGrabbed;
    if (alien.shipGrabbed) {
        // The player flies on with a fresh ship.
        ship.x = 400;
        ship.y = 486;
        ship.spinAngle = 0;
    } else {
        // A pull that never got hold lets the ship go and gives the controls back; a rescued
        // copy already flying home keeps its flight.
        ship.spinAngle = 0;
        if (!ship.returnActive) ship.captureActive = false;
    }
}

void stepBeamLength(AlienRecord& alien, PlayerShip& ship) {
    auto& beam = shipState;
    if (alien.beamOn && alien.beamTime < kOpenFrames) {
        beam.beamLength += kLengthStep;
        if (beam.beamLength < kFullLength) {
            setSoundVolume(sounds.beaming, 4 * beam.beamLength);
        } else {
            beam.beamLength = kFullLength;
        }
        return;
    }
    beam.beamLength -= kLengthStep;
    if (beam.beamLength > kRestLength) {
        setSoundVolume(sounds.beaming, 3 * beam.beamLength);
        beam.beamDone = 1;
        return;
    }
    // A beam that was still at rest when it had to close (the ship was already lifted when
    // it started) ends as soon as it holds the ship, instead of pulling it for ever.
    if (beam.beamDone > 0 || (alien.beamOn && ship.spinAngle != 0)) finishBeam(alien, ship);
    beam.beamLength = kRestLength;
}

} // namespace

float FxManager::drawTractorBeam(AlienRecord* alien) {
    if (!alien || !game.ship) return 0;
    PlayerShip& ship = *game.ship;
    if (ship.y <= kLiftedY && alien->beamTime < kClosing) alien->beamTime = kClosing;
    shipState.beamPhase += 0.05f;
    if (shipState.beamPhase > kTurn) shipState.beamPhase = 0;
    stepBeamLength(*alien, ship);

    float phase = shipState.beamPhase;
    float zoom = 1;
    const int segments = static_cast<int>(shipState.beamLength);
    for (int k = 3; k <= segments; ++k) {
        phase += 0.07f;
        if (phase > kTurn) phase = 0;
        zoom += 0.1f;
        if (spriteSheet) {
            spriteSheet->blitEx(45, 467, 89, 492, static_cast<int>(alien->x + 8),
                                static_cast<int>(alien->y + static_cast<float>(10 * k - 10)), 0,
                                zoom, (0.7f * std::cos(phase) + 0.7f) / 2 + 0.3f);
        }
    }
    return shipState.beamDone;
}
