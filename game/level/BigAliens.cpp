/*
 * Runs the own behaviour of kinds 8, 9, 16 and 22 and fires shots outward from a circle about an
 * alien. ownBehaviour hands the alien to the step for its kind, while spray picks a random shot
 * and gets its place and direction from radialStart. The spray timer lives in waves, so it is
 * shared by whichever aliens call spray.
 */
#include "game/level/BigAliens.h"

#include "game/app/GameMath.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/WaveState.h"

namespace {

constexpr float kSprayCentre = 90;
constexpr float kSprayRadius = 90;
constexpr float kSprayDivisor = 19;

} // namespace

RadialStart radialStart(const AlienRecord& alien, float cx, float cy, float r) {
    // Heading 180 makes t about a full turn, so dx is near 0 and dy near r.
    const float t = alien.heading / 57.29578f + 3.141592f;
    const float dx = r * gameSin(t);
    const float dy = r * gameCos(t);
    return {cx + dx, cy + dy, dx, dy};
}

// Uses game.fx unchecked, so the caller must test it.
void radialShot(const AlienRecord& alien, float cx, float cy, float r, float q, int type) {
    const RadialStart start = radialStart(alien, cx, cy, r);
    game.fx->spawnEnemyShot(start.x, start.y, start.dx / q, start.dy / q, type);
}

void ownBehaviour(AlienRecord& alien) {
    if (!game.ship || !game.fx) return;
    switch (alien.kind) {
    case 8:
        spinnerStep(alien);
        break;
    case 9:
        sweeperStep(alien);
        break;
    case 16:
        gunshipStep(alien);
        break;
    case 22:
        giantStep(alien);
        break;
    default:
        break;
    }
}

// Fires when the timer passes k: with a steady k of 30, on every 31st call.
void spray(AlienRecord& alien, float k) {
    if (!game.fx) return;
    waves.sprayTimer += 1;
    if (waves.sprayTimer <= k) return;
    waves.sprayTimer = 0;
    const float cx = alien.x + kSprayCentre;
    const float cy = alien.y + kSprayCentre;
    switch (gameRandom() % 5) {
    case 0:
        playSound(sounds.eyeGloup);
        radialShot(alien, cx, cy, kSprayRadius, kSprayDivisor, 9);
        break;
    case 1: {
        const RadialStart start = radialStart(alien, cx, cy, kSprayRadius);
        // From y 400 down this turn passes without a shot, though the timer has restarted.
        if (start.y >= 400) break;
        playSound(sounds.oeuf);
        constexpr float kEggSpeeds[4][2] = {
            {0, 0.1f}, {0.1f, 0.1f}, {0.2f, 0.12f}, {-0.154f, 0.14f}};
        for (const auto& speed : kEggSpeeds) {
            game.fx->spawnEnemyShot(start.x, start.y, speed[0], speed[1], 8);
        }
        break;
    }
    default:
        playSound(sounds.laserGunTiny2);
        radialShot(alien, cx, cy, kSprayRadius, kSprayDivisor, 14);
        break;
    }
}
