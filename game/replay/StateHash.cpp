/*
 * Folds the game's state into one 64-bit number, so that two runs of the same game can be
 * compared. gameStateHash feeds the globals, the aliens, the ship and the effects through one
 * running Hash. Each step builds on the value before it, so adding, dropping or reordering a field
 * changes the result, and hashes noted earlier stop matching.
 */
#include "game/replay/StateHash.h"

#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <cstring>
#include <type_traits>

namespace {

// FNV-1a over whole fields, floats by their bits, so that padding never counts.
class Hash {
public:
    template <typename T> void add(T value) {
        static_assert(std::is_arithmetic_v<T>);
        std::uint64_t bits = 0;
        if constexpr (std::is_same_v<T, float>) {
            std::uint32_t floatBits = 0;
            std::memcpy(&floatBits, &value, sizeof floatBits);
            bits = floatBits;
        } else {
            bits = static_cast<std::uint64_t>(value);
        }
        // Each value goes in as eight bytes, lowest first, whatever its type's size, so the
        // machine's byte order plays no part. A negative integer is sign-extended: -1 goes in as
        // eight bytes of 0xFF.
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

void addAlien(Hash& h, const AlienRecord& a) {
    h.add(a.active);
    // What an inactive alien left behind in its slot must not count, so only its flag goes in.
    if (!a.active) return;
    for (const float v : {a.x, a.y, a.homeX, a.homeY, a.vx, a.vy, a.life, a.heading, a.pathPos}) {
        h.add(v);
    }
    h.add(a.kind);
    h.add(a.moveState);
    h.add(a.counter);
}

void addShip(Hash& h, const PlayerShip& s) {
    for (const float v : {s.x, s.y, s.vx, s.vy, s.energy, s.shield}) h.add(v);
    h.add(s.score);
    h.add(s.shipCount);
    h.add(s.weaponKind);
    h.add(s.weaponLevel);
    h.add(s.captured);
    h.add(s.twin);
    auto addShots = [&](const auto& shots) {
        for (const ShotRecord& shot : shots) {
            // The flag goes in for inactive shots too, so the same shot in another slot gives
            // another hash.
            h.add(shot.active);
            if (shot.active) {
                h.add(shot.x);
                h.add(shot.y);
            }
        }
    };
    addShots(s.bullets);
    addShots(s.fireballs);
    addShots(s.laserBeams);
    addShots(s.laserBolts);
}

void addEffects(Hash& h, const FxManager& fx) {
    for (const EnemyShot& shot : fx.enemyShots) {
        // Whether the shot lives is hashed, not how much life it has left.
        h.add(shot.life > 0);
        if (shot.life > 0) {
            h.add(shot.x);
            h.add(shot.y);
            h.add(shot.type);
        }
    }
    for (const Bonus& bonus : fx.bonuses) {
        h.add(bonus.x);
        h.add(bonus.y);
    }
    // Particles count only by how many are alive; where they are makes no difference to the hash.
    int particles = 0;
    for (const Particle& p : fx.particles) particles += p.life > 0 ? 1 : 0;
    h.add(particles);
}

} // namespace

std::uint64_t gameStateHash() {
    Hash h;
    h.add(gameRandomState());
    h.add(game.levelNumber);
    h.add(game.gameComplete);
    h.add(game.enemyFireDivisor);
    h.add(game.kamikazeLimit);
    h.add(game.shakeFrames);
    h.add(game.titleX);
    h.add(waves.scrollCounter);
    h.add(waves.runLayerCount);
    h.add(waves.aliveCount);
    const LevelFile& level = levelState.levelFile;
    for (int i = 0; i < level.layerCount(); ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) {
            // A slot without an alien adds nothing, unlike an inactive alien, which adds its flag.
            if (const AlienRecord* alien = level.alien(i, j)) addAlien(h, *alien);
        }
    }
    for (const AlienRecord& alien : waves.freeAliens.aliens) addAlien(h, alien);
    if (game.ship) addShip(h, *game.ship);
    if (game.fx) addEffects(h, *game.fx);
    return h.value();
}
