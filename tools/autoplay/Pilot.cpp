#include "tools/autoplay/Pilot.h"

#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// How far a hand moves the pointer in one frame, and how far ahead the pilot looks.
constexpr float kReach = 8;
constexpr int kHorizon = 24;
// A projectile is noticed only after it has flown for this many frames.
constexpr int kNoticeFrames = 10;
// The line the pilot keeps to when it may choose: low, for time to see what comes.
constexpr float kCruiseY = 470;
constexpr std::uint16_t kLeftShift = 225;
// A hand taps fire about seven times a second: four frames down, four up.
constexpr int kFireBeat = 8;
// The chance, each frame a hit is on its way, that the pilot sees it and raises the shield.
constexpr float kReactionChance = 0.35f;
constexpr int kShieldHold = 10;

bool overlaps(const Box& a, const Box& b) {
    return boxesOverlap(a, b);
}

Box shipBoxAt(float x, float y) {
    return {x + 10, y + 10, x + 36, y + 60};
}

// Every alien that may be on the playfield, layers and free table alike.
void forEachAlien(const std::function<void(const AlienRecord&)>& visit) {
    LevelFile& level = levelState.levelFile;
    for (int i = 0; i < waves.runLayerCount && i < level.layerCount(); ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) {
            const AlienRecord* alien = level.alien(i, j);
            if (alien && alien->active && alien->kind > 1) visit(*alien);
        }
    }
    for (const AlienRecord& alien : waves.freeAliens.aliens) {
        if (alien.active && alien.kind > 1) visit(alien);
    }
}

bool onPlayfield(const AlienRecord& alien) {
    return alien.x > -alien.width && alien.x < 800 && alien.y > -alien.height && alien.y < 560;
}

// Projectiles: a generous box around each, moved on as it will move.
float projectileDanger(float fromX, float toX, float y, const ShotAges& ages) {
    float danger = 0;
    for (std::size_t i = 0; i < ages.size(); ++i) {
        const EnemyShot& shot = game.fx->enemyShots[i];
        if (ages[i] < kNoticeFrames || shot.type == 11 || shot.type == 13) continue;
        if (shot.y < y - 400 || shot.y > y + 70) continue;
        const float speed = shot.type == 5 ? 2.0f : 1.0f;
        for (int k = 1; k <= kHorizon; ++k) {
            const float ahead = static_cast<float>(k);
            const float sx = fromX + std::clamp(toX - fromX, -kReach * ahead, kReach * ahead);
            const float px = shot.x + shot.vx * speed * ahead;
            const float py = shot.y + shot.vy * speed * ahead;
            const float size = shot.type == 12 ? 42.0f : 20.0f;
            if (overlaps(shipBoxAt(sx, y), {px - 2, py - 2, px + size, py + size})) {
                danger += static_cast<float>(kHorizon - k + 1);
                break;
            }
        }
    }
    return danger;
}

// Bodies, beams and laser columns, where they are now.
float alienDanger(float x, float y) {
    const Box ship = shipBoxAt(x, y);
    float danger = 0;
    forEachAlien([&](const AlienRecord& alien) {
        if (!onPlayfield(alien)) return;
        const float centre = alien.x + alien.width / 2;
        if (alien.kind == 2) {
            if (alien.y > 200 && std::abs(centre - (x + 23)) < 40) danger += 60;
            return;
        }
        const Box body{alien.x - 12, alien.y - 30, alien.x + alien.width + 12,
                       alien.y + alien.height + 40};
        if (overlaps(ship, body)) danger += alien.moveState == 2 ? 80.0f : 40.0f;
        if (alien.kind == 16 && alien.moveState == 3 && alien.power > 0.6f &&
            overlaps(ship, {alien.x + 5, alien.y, alien.x + 51, 600})) {
            danger += 200;
        }
        if (alien.kind == 22 && (alien.counter == 900 || alien.counter == 300)) {
            for (const float beam : {48.0f, 147.0f}) {
                if (overlaps(ship, {alien.x + beam - 8, alien.y, alien.x + beam + 16, 600})) {
                    danger += 150;
                }
            }
        }
    });
    return danger;
}

// Where the guns should point: under the lowest alien on the playfield, or at a bonus.
float goalX(float shipY) {
    float goal = 400;
    float lowest = -1000;
    forEachAlien([&](const AlienRecord& alien) {
        if (!onPlayfield(alien) || alien.y < 0 || alien.kind == 19) return;
        if (alien.y > lowest) {
            lowest = alien.y;
            goal = alien.x + alien.width / 2 - 23;
        }
    });
    for (const Bonus& bonus : game.fx->bonuses) {
        if (bonus.life > 0 && bonus.y > shipY - 300 && bonus.y < shipY + 40) return bonus.x - 8;
    }
    return goal;
}

} // namespace

float Pilot::chooseX(float shipX, float shipY, float reach) const {
    const PlayerShip& ship = *game.ship;
    const float width = ship.shipPicture ? ship.shipPicture->getWidth() : 46;
    const float right = 800 - width - (ship.twin ? 41 : 0);
    const float goal = std::clamp(goalX(shipY), 0.0f, right);
    float best = shipX;
    float bestCost = 1e30f;
    for (float cx = 0; cx <= right + 0.5f; cx += 8) {
        const float candidate = std::min(cx, right);
        const float firstStep = shipX + std::clamp(candidate - shipX, -reach, reach);
        const float danger = projectileDanger(shipX, candidate, shipY, shotAges_) +
                             alienDanger(firstStep, shipY) + alienDanger(candidate, shipY) / 4;
        const float cost =
            danger * 500 + std::abs(candidate - goal) + std::abs(candidate - shipX) / 4;
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

bool Pilot::hitImminent(float shipX, float shipY) const {
    const Box ship = shipBoxAt(shipX, shipY);
    for (std::size_t i = 0; i < shotAges_.size(); ++i) {
        const EnemyShot& shot = game.fx->enemyShots[i];
        if (shotAges_[i] < kNoticeFrames || shot.type == 11 || shot.type == 13) continue;
        const float speed = shot.type == 5 ? 2.0f : 1.0f;
        for (int k = 1; k <= 3; ++k) {
            const float px = shot.x + shot.vx * speed * static_cast<float>(k);
            const float py = shot.y + shot.vy * speed * static_cast<float>(k);
            if (overlaps(ship, {px - 2, py - 2, px + 40, py + 40})) return true;
        }
    }
    return alienDanger(shipX, shipY) >= 150;
}

void Pilot::decide(platform::seams::ScriptedInput& input) {
    input.keysHeld.clear();
    const PlayerShip* ship = game.ship;
    const bool lightning = ship && ship->maxPowerMode && ship->energy > 0;
    // Tapping fires on every press; the lightning wants the button held.
    fireBeat_ = (fireBeat_ + 1) % kFireBeat;
    input.mouseButton = lightning || fireBeat_ < kFireBeat / 2;
    if (!ship || !game.fx || ship->energy <= 0) return;
    for (std::size_t i = 0; i < shotAges_.size(); ++i) {
        shotAges_[i] = game.fx->enemyShots[i].life > 0 ? shotAges_[i] + 1 : 0;
    }

    const float y = ship->difficulty == 2 ? ship->y : kCruiseY;
    // The pointer is where the last frame left it, moved back by the game where it had to.
    const float pointer = static_cast<float>(input.mouseX);
    const float target = chooseX(ship->x, y, kReach);
    input.mouseX = static_cast<int>(pointer + std::clamp(target - pointer, -kReach, kReach));
    input.mouseY = static_cast<int>(y);
    if (shieldFrames_ == 0 && hitImminent(ship->x, ship->y) &&
        std::uniform_real_distribution<float>(0, 1)(reactions_) < kReactionChance) {
        shieldFrames_ = kShieldHold;
    }
    if (shieldFrames_ > 0) {
        --shieldFrames_;
        input.keysHeld.push_back(kLeftShift);
    }
}
