/*
 * Pays the player for a destroyed alien and stages its end. killAlien first turns away two cases
 * that are no kill, a ship out of energy and a beaming kind-2 alien; otherwise it looks up the
 * alien's kind in kRewards, adds energy and score, plays the sounds, runs the row's extra function
 * and spawns its bursts last. Plain cases are pure table data, while the largest explosions are
 * functions in the extra column with no bursts beside them. Without an effects manager the
 * particles are skipped, but energy and score are still paid.
 */
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelRecords.h"
#include "game/ship/CombatSounds.h"
#include "game/ship/PlayerShip.h"

#include <array>
#include <initializer_list>

namespace {

using SoundSlot = KSample* SoundState::*;

// Padding is -1 because 0 is a particle kind that the table uses, as in burst(5, 8, 0, 15, 15).
constexpr int kNone = -1;

// count times the kinds in turn, every particle at the alien's corner plus (dx, dy).
struct Burst {
    int count;
    std::array<int, 4> kinds;
    float dx;
    float dy;
};

constexpr Burst burst(int count, int a, float dx, float dy) {
    return {count, {a, kNone, kNone, kNone}, dx, dy};
}

// The number of arguments alone decides how a row reads: burst(11, 0, 15, 15, 15) is 11 each of
// kinds 0 and 15 at (15, 15), while burst(1, 1, 0, 0) is one particle of kind 1 at the corner.
constexpr Burst burst(int count, int a, int b, float dx, float dy) {
    return {count, {a, b, kNone, kNone}, dx, dy};
}

using Extra = void (*)(PlayerShip& ship, const AlienRecord& alien);

struct RewardRow {
    // The kinds paying this row; 0 pads. The last row pays every kind not listed.
    std::array<int, 3> kinds;
    float energy;
    int score;
    std::array<SoundSlot, 3> sounds;
    // Runs before the bursts.
    Extra extra;
    // An entry the row leaves out is zeroed, and its count of 0 spawns nothing, although its kinds
    // then read 0 and not kNone.
    std::array<Burst, 2> bursts;
};

void particle(float px, float py, int kind) {
    if (game.fx) game.fx->spawnParticle(px, py, kind);
}

void spawnBurst(const Burst& group, const AlienRecord& alien) {
    for (int i = 0; i < group.count; ++i) {
        for (int kind : group.kinds) {
            if (kind != kNone) particle(alien.x + group.dx, alien.y + group.dy, kind);
        }
    }
}

void spawnAt(const AlienRecord& alien, float dx, float dy, std::initializer_list<int> kinds) {
    for (int kind : kinds) particle(alien.x + dx, alien.y + dy, kind);
}

// Each particle at its own point of the big alien's middle; y is drawn first.
void spawnScattered(const AlienRecord& alien, int count, int first, int second) {
    for (int i = 0; i < count; ++i) {
        for (int kind : {first, second}) {
            // Separate statements fix the order of the two draws; as arguments of one call they
            // could be evaluated either way round, and the same random sequence would place the
            // particles differently.
            const float dy = static_cast<float>(30 + gameRandom() % 50);
            const float dx = static_cast<float>(30 + gameRandom() % 50);
            particle(alien.x + dx, alien.y + dy, kind);
        }
    }
}

void dropBonus(PlayerShip&, const AlienRecord& alien) {
    if (game.fx) game.fx->dropBonus(&alien);
}

void wolfExplosion(PlayerShip&, const AlienRecord& alien) {
    spawnBurst(burst(31, 10, 21, 55, 55), alien);
    // Kind 10 is listed twice to double its share: 11 rounds give 22 of kind 10 and 11 each of 9
    // and 21.
    spawnBurst({11, {10, 9, 10, 21}, 55, 55}, alien);
    spawnScattered(alien, 11, 9, 4);
    spawnAt(alien, 55, 55, {9, 9, 14});
}

void snakeExplosion(PlayerShip&, const AlienRecord& alien) {
    constexpr int kFireball = 12;
    for (float vx : {0.0f, 1.5f, -1.5f}) {
        if (game.fx) game.fx->spawnEnemyShot(alien.x + 30, alien.y + 30, vx, 3.5f, kFireball);
    }
    spawnBurst({11, {10, 21, 10, 21}, 55, 55}, alien);
    spawnScattered(alien, 11, 21, 4);
    spawnAt(alien, 55, 55, {9, 9, 9, 14});
}

// The red alert that the phantom raised fades away with it.
void fadeAlert(PlayerShip& ship, const AlienRecord&) {
    ship.alertTintSpeed = 0.01f;
}

void bossExplosion(PlayerShip& ship, const AlienRecord& alien) {
    // Comes on top of the 0.7 in the table row, so this kill gives 1.4 energy in all.
    ship.energy += 0.7f;
    for (int i = 0; i < 51; ++i) {
        for (int kind : {22, 23}) {
            const float py = static_cast<float>(gameRandom() % 600);
            const float px = static_cast<float>(gameRandom() % 800);
            particle(px, py, kind);
        }
    }
    for (auto [dx, dy] :
         {std::array{55.0f, 55.0f}, std::array{5.0f, 5.0f}, std::array{155.0f, 5.0f},
          std::array{5.0f, 155.0f}, std::array{155.0f, 155.0f}}) {
        spawnAt(alien, dx, dy, {14});
    }
}

constexpr SoundSlot kWeird = &SoundState::weirdXplo;
constexpr SoundSlot kMante = &SoundState::mante2;
constexpr SoundSlot kInsect = &SoundState::insectExplo;
constexpr SoundSlot kWolf = &SoundState::exploWolf;
constexpr SoundSlot kWe = &SoundState::exploWe;
constexpr SoundSlot kSnake = &SoundState::snakeDead;
constexpr SoundSlot kPhantom = &SoundState::teleportBack;
constexpr SoundSlot kTrumpet = &SoundState::elephantEvil;

// clang-format off
constexpr RewardRow kRewards[] = {
    // kinds, energy, score, sounds, what happens first, particles
    {{2}, 0.1f, 50, {kWeird}, nullptr, {burst(5, 8, 0, 15, 15)}},
    {{3, 11, 13}, 0.1f, 15, {kMante}, nullptr, {burst(6, 5, 8, 8), burst(6, 13, 8, 8)}},
    {{4, 14, 15}, 0.1f, 10, {kInsect}, nullptr, {burst(1, 1, 0, 0), burst(11, 3, 8, 8)}},
    {{5}, 0.1f, 5, {kInsect}, dropBonus, {burst(13, 3, 5, 8, 8)}},
    {{6}, 0.4f, 100, {kWeird}, nullptr, {burst(1, 12, 0, 0), burst(10, 13, 8, 12)}},
    {{7}, 0.4f, 70, {kWeird}, nullptr, {burst(11, 0, 15, 15, 15), burst(1, 16, 15, 15)}},
    {{8}, 0.7f, 500, {kWolf, kWe}, wolfExplosion, {}},
    {{9}, 0.7f, 1000, {kWolf, kSnake}, snakeExplosion, {}},
    {{10}, 0.4f, 150, {kSnake}, nullptr, {burst(11, 4, 0, 15, 15)}},
    {{12, 21}, 0.4f, 150, {kWolf}, nullptr, {burst(11, 9, 0, 15, 15)}},
    {{16}, 0.4f, 150, {kWe}, nullptr, {burst(11, 9, 0, 15, 15)}},
    {{17}, 0.2f, 10, {kInsect}, nullptr, {burst(13, 3, 8, 8)}},
    {{19}, 0.4f, 100, {kPhantom}, fadeAlert, {burst(1, 18, -15, -15), burst(11, 8, 0, 5, 10)}},
    {{20}, 0.4f, 100, {kWeird}, nullptr, {burst(11, 0, 15, 15, 15), burst(1, 17, 15, 15)}},
    {{22}, 0.7f, 10000, {kTrumpet, kWolf, kSnake}, bossExplosion, {}},
    // Every other kind.
    {{}, 0, 0, {}, nullptr, {burst(4, 3, 8, 8), burst(3, 5, 8, 8)}},
};
// clang-format on

const RewardRow& rewardFor(int kind) {
    for (const auto& row : kRewards) {
        for (int listed : row.kinds) {
            // Without the zero test an alien of kind 0 would match the padding of the first row,
            // {2, 0, 0}, and earn 50 points instead of falling through to the last row.
            if (listed != 0 && listed == kind) return row;
        }
    }
    return kRewards[std::size(kRewards) - 1];
}

// A beaming kind-2 alien shrugs the hit off and even heals a little.
void shrugOff(PlayerShip& ship, AlienRecord& alien) {
    ship.energy += 0.1f;
    alien.active = 1;
    // Makes up for one frame of lightning: life 0.05, drained by 0.1 to -0.05, ends at about 0.05
    // again.
    alien.life += 0.1f;
}

} // namespace

void PlayerShip::killAlien(AlienRecord* alien) {
    if (!alien) return;
    // No reward while the ship is going down: the alien comes back whole.
    if (energy <= 0) {
        // The lightning clears active before it calls here, so the flag has to be set again along
        // with the life.
        alien->active = 1;
        alien->life = alien->maxLife;
        return;
    }
    if (alien->kind == 2 && alien->beamOn) {
        shrugOff(*this, *alien);
        return;
    }
    alien->killedByPlayer = 1;
    const RewardRow& row = rewardFor(alien->kind);
    energy += row.energy;
    score += row.score;
    for (SoundSlot slot : row.sounds) {
        if (slot) playSound(sounds.*slot);
    }
    if (row.extra) row.extra(*this, *alien);
    for (const Burst& b : row.bursts) spawnBurst(b, *alien);
}
