/*
 * Moves one alien by one frame, then lets it fire and draws it. alienStep picks a step by
 * moveState; the step changes the record and returns the angle to draw, which may differ from
 * alien.heading. The usual round is formation, dive, return and formation again, with kinds 8, 9,
 * 16 and 22 able to switch to ownBehaviour. The origin fields are the base of the movement in all
 * three of those states, so they must be set anew when the state changes.
 */
#include "game/app/GameMath.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kReturnFrames = 100;
constexpr int kFormationDiveDelay = 60;
constexpr float kFormationHeading = 180;

// Reads game.ship unchecked; alienStep has already returned when the ship is null.
bool captureActive() {
    return game.ship->captureActive;
}

// The dive path of the alien, or null when its number names no loaded path.
const KamikazePath* divePath(const AlienRecord& alien) {
    const KamikazePaths& table = levelState.kamikaze;
    if (alien.kamikazePath < 0 || alien.kamikazePath >= table.count) return nullptr;
    return &table.paths[static_cast<std::size_t>(alien.kamikazePath)];
}

bool divePoint(const AlienRecord& alien, int i, std::int32_t* x, std::int32_t* y,
               std::int32_t* heading) {
    const KamikazePath* path = divePath(alien);
    return path && point(*path, i, x, y, heading);
}

int divePointCount(const AlienRecord& alien) {
    const KamikazePath* path = divePath(alien);
    return path ? pointCount(*path) : 0;
}

// One degree per call. Whole-degree headings land exactly on 180, which returnStep tests with ==,
// and stay there.
void turnTowardFormationHeading(AlienRecord& alien) {
    if (alien.heading < kFormationHeading) alien.heading += 1;
    if (alien.heading > kFormationHeading) alien.heading -= 1;
}

bool isBigAlien(int kind) {
    return kind == 8 || kind == 9 || kind == 22;
}

// Flies home in 100 steps and joins the formation once the heading is 180 as well. Kind 9 turns 4
// degrees a frame in flight, the others 2.
float returnStep(AlienRecord& alien) {
    turnTowardFormationHeading(alien);
    if (alien.kind == 9) {
        turnTowardFormationHeading(alien);
        turnTowardFormationHeading(alien);
    }
    float angle = alien.heading;
    if (alien.kind == 10) alien.power = 0;
    if (alien.stateTime < kReturnFrames) {
        turnTowardFormationHeading(alien);
        // A step is a hundredth of the whole way, so the origin must stay where the return began:
        // from originX 500 to homeX 94 it is (500 - 100) / 100 = 4 pixels a frame.
        alien.x -= (alien.originX - (alien.homeX + 6)) / kReturnFrames;
        alien.y -= (alien.originY - alien.homeY) / kReturnFrames;
        alien.stateTime += 1;
    } else if (alien.heading == kFormationHeading) {
        alien.moveState = kInFormation;
        alien.diveDelay = kFormationDiveDelay;
        alien.heading = angle = kFormationHeading;
        alien.stateTime = 0;
        alien.originX = alien.x;
        alien.originY = alien.y;
        if (isBigAlien(alien.kind)) waves.aliveCount += 50;
        // These tests follow the change to kInFormation because they replace it. A kind 22 short
        // of full power stays in formation and regains power in diveStep.
        if (alien.kind == 8 || alien.kind == 9) alien.moveState = kOwnBehaviour;
        if (alien.kind == 22 && alien.power == 1) alien.moveState = kOwnBehaviour;
    }
    return angle;
}

// Needs a loaded path, since the path number is a remainder by their count; formationStep checks
// that first.
float startDive(AlienRecord& alien) {
    alien.pathPos = 2;
    alien.diveDelay = gameRandom() % 20 + 30;
    alien.kamikazePath = gameRandom() % levelState.kamikaze.count;
    alien.moveState = kDiving;
    alien.diveCount += 1;
    // From the third dive on the alien comes back to a new place in the formation.
    if (alien.diveCount >= 3) alien.homeX = static_cast<float>(randomPlace(780, alien.width) + 10);
    alien.beamTime = 0;
    waves.divingCount += 1;
    // Path points are offsets from here, so the origin is saved before x and y move: originX 300
    // and px -12 give 288.
    alien.originX = alien.x;
    alien.originY = alien.y;
    alien.heading = kFormationHeading;
    std::int32_t px = 0;
    std::int32_t py = 0;
    std::int32_t heading = 0;
    // Without a point 2 the alien stays in place, and diveStep ends the dive on advancing to 4.
    if (!divePoint(alien, 2, &px, &py, &heading)) return alien.heading;
    alien.x = alien.originX + static_cast<float>(px);
    alien.y = alien.originY + static_cast<float>(py);
    const float angle = static_cast<float>(heading);
    if (alien.kind == 10) alien.heading = angle;
    return angle;
}

// Circles the origin with radius 6, about 105 frames a round (6.28 / 0.06). The dive countdown
// pauses, and does not start afresh, while a dive is not allowed.
float formationStep(AlienRecord& alien) {
    // Without dive paths a countdown to a dive that cannot start would run on for ever.
    const bool mayDive =
        waves.divingCount < game.kamikazeLimit && !captureActive() && levelState.kamikaze.count > 0;
    if (mayDive) alien.diveDelay -= 1;
    if (mayDive && alien.diveDelay <= 0) return startDive(alien);
    alien.stateTime += 0.06f;
    if (alien.stateTime > 6.28f) alien.stateTime = 0;
    alien.x = alien.originX + 6 * gameCos(alien.stateTime);
    alien.y = alien.originY + 6 * gameSin(alien.stateTime);
    return alien.heading;
}

// A capture sends every diver but the carrier back to the formation.
void turnBackForCapture(AlienRecord& alien) {
    if (!captureActive() || alien.kind == 2) return;
    sendToFormation(alien);
    alien.pathPos = 2;
    alien.beamTime = 0;
}

void regainGiantPower(AlienRecord& alien) {
    if (alien.kind != 22 || alien.power >= 1 || findLayerAlienOfKind(8)) return;
    alien.power += 0.05f;
    if (alien.power < 1) return;
    // Exactly 1, because returnStep compares with ==.
    alien.power = 1;
    if (alien.counter > 600) alien.counter = 600;
}

void endDive(AlienRecord& alien) {
    // Off the bottom or the sides it comes back from above the screen.
    if (alien.y >= 590 || alien.x > 840 || alien.x < alien.width) alien.y = -alien.height;
    sendToFormation(alien);
    // From 0 the alien turns half round on its way home; at 2 degrees a frame that takes 90 of the
    // 100 frames.
    alien.heading = 0;
}

float diveStep(AlienRecord& alien) {
    regainGiantPower(alien);
    // The random draw comes last, so only a kind 16 above y 360 uses one up.
    if (alien.kind == 16 && alien.y < 360 && gameRandom() % 95 == 45) {
        alien.moveState = kOwnBehaviour;
        alien.heading = alien.drawAngle;
    }
    turnBackForCapture(alien);
    // While the beam is on the path position waits and the origin follows the alien.
    if (alien.beamOn == 1) {
        alien.originX = alien.x;
        alien.originY = alien.y;
        return alien.heading;
    }
    alien.pathPos += 2;
    // A missing path counts 0 points and ends the dive here. Past this test the index names a
    // point, so divePoint's result needs no check.
    if (alien.pathPos >= static_cast<float>(divePointCount(alien))) {
        endDive(alien);
        return alien.heading;
    }
    std::int32_t px = 0;
    std::int32_t py = 0;
    std::int32_t heading = 0;
    divePoint(alien, static_cast<int>(alien.pathPos), &px, &py, &heading);
    alien.x = static_cast<float>(px) + alien.originX;
    alien.y = static_cast<float>(py) + alien.originY;
    const float angle = static_cast<float>(heading);
    alien.drawAngle = angle;
    if (alien.kind == 10) alien.heading = angle;
    return angle;
}

float ownBehaviourStep(AlienRecord& alien) {
    ownBehaviour(alien);
    // Read before a capture can send the alien back, so this frame shows the heading the behaviour
    // left.
    const float angle = alien.heading;
    turnBackForCapture(alien);
    return angle;
}

float moveStep(AlienRecord& alien) {
    switch (alien.moveState) {
    case kReturning:
        return returnStep(alien);
    case kInFormation:
        return formationStep(alien);
    case kDiving:
        return diveStep(alien);
    case kOwnBehaviour:
        return ownBehaviourStep(alien);
    default:
        return alien.heading;
    }
}

} // namespace

void alienStep(AlienRecord& alien) {
    if (!game.ship || !game.fx) return;
    float angle = moveStep(alien);
    fireTest(alien);
    if (alien.kind == 2) angle = tractorBeamStep(alien, angle);
    alien.drawAngle = angle;
    drawAlienByKind(alien, angle);
}
