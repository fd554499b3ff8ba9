/*
 * Advances the alien waves by one frame, in an order its steps depend on. The per-frame counters
 * in waves are cleared ahead of the layer updates, enemy shots move, the scroll counts down, and
 * shadows go down before the free aliens and then the layers are updated. One collection of the
 * ship's shots serves the whole frame. The level-end test comes last, so it sees the state this
 * frame leaves behind.
 */
#include "engine/audio/KSample.h"
#include "engine/graphics/KGraphic.h"
#include "game/app/Game.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/level/WaveSteps.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>

namespace {

constexpr int kVisitorChance = 7000;
constexpr int kLowestFireDivisor = 100;
// During a red alert the aliens fire three times as often.
constexpr int kAlertFireFactor = 3;
// The level scroll waits while the title is further right than this.
constexpr int kTitleOutOfTheWay = 100;

// A tint below 1 means red alert: a divisor of 900 becomes 300, while 240 would give 80 and is
// raised to 100.
int frameFireDivisor() {
    int divisor = game.enemyFireDivisor;
    if (game.ship->alertTint < 1.0f) divisor /= kAlertFireFactor;
    return std::max(divisor, kLowestFireDivisor);
}

void drawShadows() {
    for (int i = 0; i < waves.runLayerCount; ++i) drawLayerShadows(i);
    for (AlienRecord& alien : waves.freeAliens.aliens) {
        if (alien.active == 1) drawAlienShadow(alien);
    }
}

void moveFreeAliens() {
    for (AlienRecord& alien : waves.freeAliens.aliens) {
        if (alien.active == 0) continue;
        animationStep(alien);
        alienStep(alien);
        game.ship->hitByAlien(&alien);
    }
}

// The ship's shots in flight, collected once for the hit tests of every projectile and alien.
class HitPass {
public:
    HitPass() {
        if (game.ship) game.ship->openHitPass();
    }
    ~HitPass() {
        if (game.ship) game.ship->closeHitPass();
    }
    HitPass(const HitPass&) = delete;
    HitPass& operator=(const HitPass&) = delete;
};

} // namespace

void waveFrame(int titleX) {
    if (gameRandom() % kVisitorChance == 1) randomVisitor();
    waves.aliveCount = 0;
    waves.fireDivisor = frameFireDivisor();
    // Opened before the enemy shots move; the destructor closes it on the early return below as
    // well as at the normal end.
    const HitPass hitPass;
    game.fx->updateEnemyShots();
    waves.razorVolume = 0;
    if (titleX <= kTitleOutOfTheWay) {
        waves.scrollCounter = std::max(waves.scrollCounter - 1, static_cast<float>(kScrollEnd));
    }
    // Without layers the shots and the scroll have still advanced, but the aliens, the particles
    // and the level-end test are skipped.
    if (waves.runLayerCount < 1) return;
    waves.divingCount = 0;
    KGraphic::setColor(1, 1, 1, 1);
    // Under the aliens.
    game.fx->drawEggShadows();
    game.fx->drawBonusShadows();
    drawShadows();
    moveFreeAliens();
    for (int i = 0; i < waves.runLayerCount; ++i) updateLayer(i);
    if (sounds.razorLaser) sounds.razorLaser->setVolume(static_cast<int>(waves.razorVolume));
    // Over the aliens.
    game.fx->updateParticles();
    game.fx->updatePraise();
    if (isLevelOver()) nextLevel();
}
