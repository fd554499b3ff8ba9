// Falling bonuses: dropped by the visitor aliens, picked up by the ship (not the twin), each
// with its own effect.
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxSupport.h"
#include "game/level/LevelRecords.h"
#include "game/level/WaveRuntime.h"

#include <iterator>

namespace {

// The values serve as entries of kBonusDropTable and as indexes into FxManager::bonusPictures, so
// renumbering one means changing all three places.
enum BonusType : int {
    kShield = 0,
    kSpeedUp = 1,
    kPowerUp = 2,
    kBonus1000 = 3,
    kMaxPower = 4,
    kSmartBomb = 5,
    kAutofire = 6,
    kElectro = 7,
};

// Common and rare bonuses differ only by how many of the 50 entries they hold.
constexpr int kBonusDropTable[] = {
    0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5, 7, 7, 7, 7, 7,
    6, 6, 6, 6, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4,
};
// The number of entries sets the odds: type 3 holds 19 of 50 (38%), type 4 holds one (2%), and the
// other six hold five each (10%).
static_assert(std::size(kBonusDropTable) == 50);

constexpr float kFallStep = 2;

void smartBomb(FxManager& fx) {
    playSound(sounds.elephantEvil);
    playSound(sounds.exploWolf);
    playSound(sounds.snakeDead);
    for (int i = 0; i < 51; ++i) {
        // Asks for 102 particles in all, 51 of each kind, scattered over the 800 by 600 screen.
        // When the particle pool fills up, the remaining requests are dropped.
        for (const int kind : {22, 23}) {
            const float y = static_cast<float>(gameRandom() % 600);
            const float x = static_cast<float>(gameRandom() % 800);
            fx.spawnParticle(x, y, kind);
        }
    }
    // The aliens are damaged by the wave runtime, while the projectiles are simply marked dead,
    // without bursts.
    damageAllAliens();
    fx.killAllEnemyShots();
}

void electroBlast(FxManager& fx, const PlayerShip& ship) {
    playSound(sounds.weirdXplo);
    playSound(sounds.teleport);
    fx.spawnParticle(ship.x + 10, ship.y + 10, 18);
    for (int i = 0; i < 11; ++i) fx.spawnParticle(ship.x + 20, ship.y + 20, 8);
    fx.killAllEnemyShots();
}

void applyBonus(FxManager& fx, PlayerShip& ship, int type) {
    switch (type) {
    case kShield:
        // Set rather than added, so a second shield restarts at 150 instead of stacking.
        ship.shield = 150;
        break;
    case kSpeedUp:
        // Adds up with each pickup; no upper limit is applied here.
        ship.maxSpeedX += 0.5f;
        ship.maxSpeedY += 0.5f;
        break;
    case kPowerUp:
        ship.energy += 20;
        break;
    case kBonus1000:
        ship.score += 1000;
        break;
    case kMaxPower:
        ship.energy += 100;
        break;
    case kSmartBomb:
        smartBomb(fx);
        break;
    case kAutofire:
        ship.autofire = true;
        break;
    case kElectro:
        electroBlast(fx, ship);
        break;
    default:
        break;
    }
}

KGraphic* pictureOf(FxManager& fx, int type) {
    // Guards the array access. Types 8 and 9 pass the check but have no picture loaded, so callers
    // must accept null in either case.
    if (type < 0 || type >= static_cast<int>(fx.bonusPictures.size())) return nullptr;
    return fx.bonusPictures[type].get();
}

// Whole pixels of the picture; an absent picture is a point.
float wholeWidth(const KGraphic* picture) {
    return picture ? static_cast<float>(static_cast<int>(picture->getWidth())) : 0;
}
float wholeHeight(const KGraphic* picture) {
    return picture ? static_cast<float>(static_cast<int>(picture->getHeight())) : 0;
}

} // namespace

void FxManager::dropBonus(const AlienRecord* alien) {
    if (!alien) return;
    Bonus* bonus = firstDead(bonuses);
    // A full pool loses the bonus before a random number is drawn, so the count of draws depends
    // on how many bonuses are falling.
    if (!bonus) return;
    bonus->life = 1;
    bonus->x = alien->x;
    bonus->y = alien->y;
    bonus->type = kBonusDropTable[gameRandom() % static_cast<int>(std::size(kBonusDropTable))];
}

void FxManager::updateBonuses() {
    for (Bonus& bonus : bonuses) {
        if (bonus.life <= 0) continue;
        KGraphic* picture = pictureOf(*this, bonus.type);
        const float w = wholeWidth(picture);
        const float h = wholeHeight(picture);
        // Picked up from where it was before this frame's fall.
        const Box box{bonus.x, bonus.y, bonus.x + w, bonus.y + h};
        bonus.y += kFallStep;
        // A bonus leaving the bottom is not drawn, yet the pickup test below still runs with the
        // earlier box: falling from 599 to 601, it can still be caught at 599.
        if (bonus.y <= 600) {
            if (picture) {
                picture->blit(0, 0, w, h, static_cast<int>(bonus.x), static_cast<int>(bonus.y));
            }
        } else {
            bonus.life = 0;
        }
        if (game.ship && boxesOverlap(box, game.ship->shipBox())) {
            playSound(sounds.gotBonus);
            // The effect is applied while the record is still alive; the record is freed only
            // afterwards.
            applyBonus(*this, *game.ship, bonus.type);
            bonus.life = 0;
        }
    }
}

void FxManager::drawBonusShadows() {
    for (const Bonus& bonus : bonuses) {
        if (bonus.life <= 0) continue;
        KGraphic* picture = pictureOf(*this, bonus.type);
        if (!picture) continue;
        // The colour is set on the class and not on one picture, so it must return to opaque white
        // below or later drawing would be darkened too.
        KGraphic::setColor(0, 0, 0, 0.2f);
        // The shadow is the picture itself in faint black, 25 pixels to the left and 12 below the
        // bonus.
        picture->blit(0, 0, wholeWidth(picture), wholeHeight(picture),
                      static_cast<int>(bonus.x - 25), static_cast<int>(bonus.y + 12));
        KGraphic::setColor(1, 1, 1, 1);
    }
}
