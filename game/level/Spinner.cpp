/*
 * Runs one frame of an alien that turns in place while firing outwards, then sends it to a random
 * new formation place. The heading doubles as the progress of the spin, and the shot timer lives
 * in the shared wave state, so other big aliens using it advance the same count.
 */
#include "game/app/AppState.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienParts.h"
#include "game/level/BigAliens.h"
#include "game/level/WaveState.h"

namespace {

constexpr float kSpinEnd = 540;
// Badly damaged it turns twice before it moves on.
constexpr float kDamagedSpinEnd = 900;
constexpr float kDamagedLife = 300;

void spinnerShot(const AlienRecord& alien) {
    playSound(sounds.laserGunTiny2);
    const float cx = alien.x + 60;
    const float cy = alien.y + 60;
    constexpr float r = 55;
    if (alien.life > 400 && alien.life < 600) {
        const RadialStart start = radialStart(alien, cx, cy, r);
        const float vy = -static_cast<float>(gameRandom() % 5 + 2);
        game.fx->spawnEnemyShot(start.x, start.y, start.dx / 30, vy, 10);
        return;
    }
    radialShot(alien, cx, cy, r, 19, 5);
}

} // namespace

void spinnerStep(AlienRecord& alien) {
    // From 180 at 4 degrees a frame, 91 frames pass 540 and 181 pass 900. Life is read afresh
    // here, so damage during a spin can lengthen it.
    const float limit = alien.life <= kDamagedLife ? kDamagedSpinEnd : kSpinEnd;
    if (alien.heading > limit) {
        alien.heading = 180;
        sendToFormation(alien);
        alien.homeX = static_cast<float>(randomPlace(800, alien.width));
        alien.homeY = static_cast<float>(gameRandom() % 250);
        return;
    }
    alien.heading += 4;
    waves.bigShotTimer += 1;
    const int shotInterval = theApp.preferences.skill == 1 ? 4 : 3;
    if (waves.bigShotTimer < shotInterval) return;
    waves.bigShotTimer = 0;
    spinnerShot(alien);
}
