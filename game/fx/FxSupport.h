#pragma once
// Small pieces the effects manager's files share: pool search, sounds, the bursts of a hit on
// the ship, and the ship's energy drain.
#include "engine/audio/KSample.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"

#include <array>
#include <cstddef>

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
