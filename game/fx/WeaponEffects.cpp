// What the aliens draw for their guns: flickering flames, the charging cannon, the lasers that
// burn the ship directly, and the shadows of the eggs.
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxSupport.h"
#include "game/level/LevelRecords.h"

#include <cmath>

namespace {

constexpr SpriteRect kExhaustSprite = {204, 132, 241, 170};
constexpr SpriteRect kFlameSprite = {118, 76, 157, 117};
constexpr SpriteRect kLaserSegment = {222, 20, 252, 71};
constexpr SpriteRect kEggShadowSprite = {144, 211, 159, 235};
constexpr float kMaxFlameSize = 1.5f;
// The laser column's box reaches past the bottom edge.
constexpr float kBeyondBottom = 100000;

struct Flicker {
    float strength;
    float zoom;
};

// Two random numbers: the flicker's strength, then its size within the flame's range.
Flicker flicker(float size) {
    if (size > kMaxFlameSize) size = kMaxFlameSize;
    int range = static_cast<int>(size * 80);
    if (range < 1) range = 1;
    const float strength = static_cast<float>(gameRandom() % 40) / 100 + 0.6f;
    const int r = gameRandom() % range;
    return {strength, static_cast<float>(r) / 100 + 0.2f};
}

// The ship burns where a beam's box overlaps it; the twin is lost where the beam meets it.
void burnShip(FxManager& fx, const Box& beam, float drain) {
    if (!game.ship) return;
    PlayerShip& ship = *game.ship;
    if (boxesOverlap(beam, ship.shipBox())) {
        drainEnergy(ship, drain);
        spawnBurnBurst(fx, ship);
    }
    if (ship.twin && boxesOverlap(beam, ship.twinBox())) ship.loseTwin();
}

} // namespace

void FxManager::drawExhaust(float px, float py, float size) {
    const Flicker f = flicker(size);
    drawSprite(spriteSheet, kExhaustSprite, px + 2, py, 400 * f.strength, f.zoom, f.strength);
}

void FxManager::drawFlame(float px, float py, float size) {
    const Flicker f = flicker(size);
    if (size > kMaxFlameSize) size = kMaxFlameSize;
    drawSprite(spriteSheet, kFlameSprite, px, py, 400 * f.strength, f.zoom, size / 2);
}

void FxManager::fireCannon(AlienRecord* alien, float px, float py, float final) {
    if (!alien) return;
    drawFlame(px - 8, py - 15, alien->power);
    if (alien->power <= 1.4f) return;
    playUnlessPlaying(sounds.laser);
    const float v = 3.5f - 2 * final;
    spawnEnemyShot(px - 8, py - 15, 0, v, 12);
    spawnEnemyShot(px - 8, py - 15, 1.5f, v, 12);
    spawnEnemyShot(px - 8, py - 15, -1.5f, v, 12);
    playUnlessPlaying(sounds.oeuf);
    const float eggY = alien->y + 60 + static_cast<float>(gameRandom() % 30);
    const float eggX = alien->x + 30 + static_cast<float>(gameRandom() % 30);
    spawnEnemyShot(eggX, eggY, 0, 0, 8);
    if (final != 1) return;
    // The last cannon of the volley ends the attack: the alien turns back and sweeps home.
    alien->power = 0;
    alien->heading = 540;
    alien->fade = 1;
    alien->homeX = static_cast<float>(gameRandom() % 660);
    alien->homeY = static_cast<float>(gameRandom() % 150);
    alien->stateTime = 0;
    alien->originX = alien->x;
    alien->originY = alien->y;
    alien->sweep = 1;
}

void FxManager::drawLaserColumn(float px, float py) {
    float segmentY = py;
    do {
        drawSprite(spriteSheet, kLaserSegment, px, segmentY, 0, 1, 0.7f);
        segmentY += 51;
    } while (segmentY < 600);
    const bool shielded = game.ship && game.ship->shield != 0;
    burnShip(*this, {px, py, px + 30, kBeyondBottom}, shielded ? 0.1f : 1);
}

void FxManager::drawTwinLasers(const AlienRecord* alien) {
    if (!alien) return;
    playUnlessPlaying(sounds.laserElph);
    const float ax = alien->x;
    const float ay = alien->y;
    for (const float dx : {48.0f, 147.0f, 56.0f, 155.0f}) {
        KGraphic::drawLine(ax + dx, ay + 187, ax + dx, 600, 1, 0.9f, 0.5f, 0.9f);
    }
    burnShip(*this, {ax + 48, ay + 187, ax + 56, 600}, 0.1f);
    burnShip(*this, {ax + 147, ay + 187, ax + 155, 600}, 0.1f);
}

void FxManager::drawEggShadows() {
    if (!spriteSheet) return;
    for (const EnemyShot& shot : enemyShots) {
        if (shot.type != 8 || shot.life <= 0) continue;
        KGraphic::setColor(0, 0, 0, 0.2f);
        spriteSheet->setBlendMode(true);
        drawSprite(spriteSheet, kEggShadowSprite, shot.x - 25, shot.y + eggBob(shot.angle) + 12, 0,
                   eggZoom(shot.angle), 1);
        spriteSheet->setBlendMode(false);
        KGraphic::setColor(1, 1, 1, 1);
    }
}
