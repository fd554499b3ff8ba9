#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/BigAliens.h"
#include "game/level/WaveState.h"

#include <algorithm>

namespace {

constexpr float kSweepLife = 800;
constexpr float kSpinLife = 400;
constexpr float kCannonLife = 600;
constexpr float kDown = 180;
// Turned to 540 the alien spins (or comes back from its cannons) before it moves on.
constexpr float kSpinStart = 540;
constexpr float kCannonCharge = 0.015f;
constexpr float kEggFade = 1.5f;

// A new place in the upper part of the formation, without a new dive delay.
void newPlace(AlienRecord& alien) {
    returnToFormation(alien);
    alien.homeX = static_cast<float>(gameRandom() % 660);
    alien.homeY = static_cast<float>(gameRandom() % 150);
}

// One frame of a sweep across the top, dropping mines and firing down; true while it sweeps.
bool sweep(AlienRecord& alien) {
    const int direction = alien.sweep;
    const bool sweeping = (direction == -1 && alien.x > 50) || (direction == 1 && alien.x < 622);
    if (!sweeping) return false;
    game.fx->spawnEnemyShot(alien.x, alien.y, 0, 0, 13);
    alien.x += static_cast<float>(7 * direction);
    alien.counter += 1;
    if (alien.counter > 3) {
        alien.counter = 0;
        playSound(sounds.laserGunTiny2);
        game.fx->spawnEnemyShot(alien.x + 55, alien.y + 100, 0, 5, 2);
    }
    const bool over = direction == -1 ? alien.x < 100 : alien.x > 622;
    if (over) {
        alien.sweep = 0;
        alien.stateTime = 0;
    }
    return true;
}

void endSpin(AlienRecord& alien) {
    alien.power = 0;
    alien.heading = kDown;
    alien.fade = 1;
    alien.homeX = static_cast<float>(gameRandom() % 660);
    alien.homeY = static_cast<float>(gameRandom() % 150);
    alien.stateTime = 0;
    // Half the time it stays and charges its cannons instead of moving on.
    if (gameRandom() % 2 == 1) {
        alien.moveState = kReturning;
    } else {
        alien.power = kCannonCharge;
    }
    alien.originX = alien.x;
    alien.originY = alien.y;
    alien.sweep = 1;
}

void spin(AlienRecord& alien) {
    if (alien.heading == kDown) alien.heading = kSpinStart;
    if (alien.heading > kDown) {
        alien.heading -= 2;
        if (alien.heading <= kDown) {
            endSpin(alien);
            return;
        }
    }
    waves.bigShotTimer += 1;
    if (waves.bigShotTimer <= 7) return;
    waves.bigShotTimer = 0;
    playSound(sounds.laserGunTiny2);
    radialShot(alien, alien.x + 60, alien.y + 60, 55, 19, 5);
}

// The cannons charge while it faces down; after they fired it turns back from 540. True
// when the frame is done.
bool cannons(AlienRecord& alien) {
    if (alien.heading == kDown) {
        alien.fade = std::max(alien.fade - 0.01f, 1.0f);
        alien.power += kCannonCharge;
        return true;
    }
    if (alien.heading > 360) {
        alien.heading -= 4;
        if (alien.heading <= 360) {
            alien.power = 0;
            alien.heading = 0;
            alien.sweep = 0;
            newPlace(alien);
        }
        return true;
    }
    return false;
}

// Healthy and between sweeps it swells, lays eggs, shrinks and moves on to sweep again.
// True when the frame is done.
bool eggCycle(AlienRecord& alien) {
    if (alien.stateTime == 0) {
        alien.fade = std::min(alien.fade + 0.01f, kEggFade);
        return false;
    }
    alien.fade -= 0.01f;
    if (alien.fade >= 1) return false;
    alien.fade = 1;
    alien.heading = kSpinStart;
    newPlace(alien);
    alien.sweep = alien.homeX > 336 ? -1 : 1;
    return true;
}

void layEggs(AlienRecord& alien) {
    playSound(sounds.oeuf);
    for (int i = 0; i < 4; ++i) {
        const float py = alien.y + 60 + static_cast<float>(gameRandom() % 30);
        const float px = alien.x + 30 + static_cast<float>(gameRandom() % 30);
        game.fx->spawnEnemyShot(px, py, 0, 0, 8);
    }
    alien.stateTime = 1;
}

} // namespace

void sweeperStep(AlienRecord& alien) {
    if (alien.life >= kSweepLife && alien.sweep != 0) {
        alien.power = 0;
        if (sweep(alien)) return;
    }
    if (alien.life <= kSpinLife && alien.power == 0) {
        spin(alien);
        return;
    }
    if (alien.life < kCannonLife && cannons(alien)) return;
    if (alien.life > kCannonLife) alien.power = 0;
    if (alien.power > 0) return;
    if (alien.life > kCannonLife && eggCycle(alien)) return;
    if (alien.stateTime == 0 && alien.fade == kEggFade) layEggs(alien);
}
