#pragma once
// Small pieces the effects manager's files share: pool search, sounds, the bursts of a hit on
// the ship, and the ship's energy drain.
#include "engine/audio/KSample.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"

#include <array>
#include <cmath>
#include <cstddef>

// A rectangle of the effects sprite sheet, x2 and y2 just past its last pixel.
struct SpriteRect {
    float x1, y1, x2, y2;
};

// blitEx from the sheet at a truncated position; without a sheet nothing is drawn.
inline void drawSprite(KGraphic* sheet, const SpriteRect& r, float x, float y, float angle,
                       float zoom, float opacity, bool mirrorY = false) {
    if (!sheet) return;
    sheet->blitEx(r.x1, r.y1, r.x2, r.y2, static_cast<int>(x), static_cast<int>(y), angle, zoom,
                  opacity, false, mirrorY);
}

// An egg bobs and swells as its angle, in radians, turns.
inline float eggBob(float angle) {
    return 2 * std::sin(angle);
}
inline float eggZoom(float angle) {
    return (std::cos(angle) + 1) / 8 + 1;
}

// The first record whose life is 0 or less, or null when every record is alive.
template <class Record, std::size_t N> Record* firstDead(std::array<Record, N>& pool) {
    for (Record& record : pool) {
        if (record.life <= 0) return &record;
    }
    return nullptr;
}

inline void playSound(KSample* sound) {
    if (sound) sound->play();
}

inline void playUnlessPlaying(KSample* sound) {
    if (sound && !sound->isPlaying()) sound->play();
}

// Sparks (kind 3) and debris (kind 0), six of each, alternating, where a projectile struck.
inline void spawnHitBurst(FxManager& fx, float px, float py) {
    for (int i = 0; i < 6; ++i) {
        fx.spawnParticle(px, py, 3);
        fx.spawnParticle(px, py, 0);
    }
}

// The same burst on the ship's body where a laser burns it.
inline void spawnBurnBurst(FxManager& fx, const PlayerShip& ship) {
    for (int i = 0; i < 6; ++i) {
        fx.spawnParticle(ship.x + 20, ship.y + 20, 3);
        fx.spawnParticle(ship.x + 22, ship.y + 22, 0);
    }
}

// Energy never goes below 0 through damage.
inline void drainEnergy(PlayerShip& ship, float amount) {
    ship.energy -= amount;
    if (ship.energy < 0) ship.energy = 0;
}
