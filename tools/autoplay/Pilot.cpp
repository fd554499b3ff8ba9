#include "tools/autoplay/Pilot.h"

#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// How far a hand moves the pointer in one frame, and how far ahead the pilot looks.
constexpr float kReach = 8;
constexpr int kHorizon = 24;
// A projectile comes to mind this many frames after it appears, give or take the spread;
// with every other projectile already in mind the chance grows that it is lost in the crowd
// and seen only once it is this close above the ship.
constexpr int kNoticeFrames = 10;
constexpr int kNoticeSpread = 14;
constexpr float kMissedAlone = 0.04f;
constexpr float kMissedPerShot = 0.02f;
constexpr float kMissedAtMost = 0.5f;
constexpr float kLateSight = 110;
// The line the pilot keeps to when it may choose: low, for time to see what comes.
constexpr float kCruiseY = 470;
constexpr std::uint16_t kLeftShift = 225;
// A hand taps fire about seven times a second: four frames down, four up.
constexpr int kFireBeat = 8;
// The chance, each frame a hit is on its way, that the pilot sees it and raises the shield.
constexpr float kReactionChance = 0.25f;
constexpr int kShieldHold = 10;
// An alien that jumps further than this in a frame was put somewhere new, not moved.
constexpr float kJump = 40;

constexpr int kGiant = 22;
constexpr int kGiantSweep = 1000;
constexpr int kGiantHover = 900;
constexpr int kGiantLastHover = 300;

bool overlaps(const Box& a, const Box& b) {
    return boxesOverlap(a, b);
}

Box shipBoxAt(float x, float y) {
    return {x + 10, y + 10, x + 36, y + 60};
}

// Where the ship is k frames on when it heads from `from` for `to`.
float shipXAfter(float from, float to, int k) {
    const float reach = kReach * static_cast<float>(k);
    return from + std::clamp(to - from, -reach, reach);
}

// Every alien that may be on the playfield, layers and free table alike, with a slot number
// that stays the alien's from frame to frame.
void forEachAlien(const std::function<void(const AlienRecord&, std::size_t)>& visit) {
    LevelFile& level = levelState.levelFile;
    for (int i = 0; i < waves.runLayerCount && i < level.layerCount(); ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) {
            const AlienRecord* alien = level.alien(i, j);
            if (alien && alien->active && alien->kind > 1) {
                visit(*alien, static_cast<std::size_t>(i * kAliensPerLayer + j));
            }
        }
    }
    for (int j = 0; j < kAliensPerLayer; ++j) {
        const AlienRecord& alien = waves.freeAliens.aliens[static_cast<std::size_t>(j)];
        if (alien.active && alien.kind > 1) {
            visit(alien, static_cast<std::size_t>(kMaxLayers * kAliensPerLayer + j));
        }
    }
}

bool onPlayfield(const AlienRecord& alien) {
    return alien.x > -alien.width && alien.x < 800 && alien.y > -alien.height && alien.y < 560;
}

// Where a projectile is k frames on.
float shotSpeed(const EnemyShot& shot) {
    return shot.type == 5 ? 2.0f : 1.0f;
}

// Projectiles in mind: a generous box around each, moved on as it will move.
float projectileDanger(float fromX, float toX, float y, const std::vector<std::size_t>& seen) {
    float danger = 0;
    for (const std::size_t i : seen) {
        const EnemyShot& shot = game.fx->enemyShots[i];
        if (shot.y < y - 400 || shot.y > y + 70) continue;
        const float speed = shotSpeed(shot);
        const float size = shot.type == 12 ? 42.0f : 20.0f;
        for (int k = 1; k <= kHorizon; ++k) {
            const float ahead = static_cast<float>(k);
            const float px = shot.x + shot.vx * speed * ahead;
            const float py = shot.y + shot.vy * speed * ahead;
            if (overlaps(shipBoxAt(shipXAfter(fromX, toX, k), y),
                         {px - 2, py - 2, px + size, py + size})) {
                danger += static_cast<float>(kHorizon - k + 1);
                break;
            }
        }
    }
    return danger;
}

Box hitBox(const AlienRecord& alien, float dx, float dy) {
    return {alien.x + alien.hitLeft + dx - 4, alien.y + alien.hitTop + dy - 8,
            alien.x + alien.width - alien.hitRight + dx + 4,
            alien.y + alien.height - alien.hitBottom + dy + 8};
}

// What the pilot has learnt of the giant: it may charge from either end of its sweep, and
// while it hovers its two lasers burn straight down.
float giantDanger(const AlienRecord& alien, const Box& ship) {
    float danger = 0;
    const bool atAnEnd = alien.x <= 24 || alien.x >= 576;
    if (alien.counter == kGiantSweep && atAnEnd && alien.y <= 20 &&
        overlaps(ship, hitBox(alien, 0, 400))) {
        danger += 30;
    }
    const bool hovering = alien.counter == kGiantHover || alien.counter == kGiantLastHover;
    if (hovering) {
        for (const float beam : {48.0f, 147.0f}) {
            if (overlaps(ship, {alien.x + beam - 6, alien.y, alien.x + beam + 14, 600})) {
                danger += 150;
            }
        }
    }
    return danger;
}

// Bodies moved on as they have been moving, and beams and laser columns where they are now.
float alienDanger(float fromX, float toX, float y, const AlienSightings& sightings) {
    float danger = 0;
    forEachAlien([&](const AlienRecord& alien, std::size_t slot) {
        if (!onPlayfield(alien)) return;
        const Box ship = shipBoxAt(shipXAfter(fromX, toX, 1), y);
        if (alien.kind == 2) {
            const float centre = alien.x + alien.width / 2;
            if (alien.y > 200 && std::abs(centre - (ship.left + 13)) < 40) danger += 60;
            return;
        }
        const AlienSighting& seen = sightings[slot];
        // Every frame in contact counts, so the way out that takes the fewest wins; a faded
        // alien passes through the ship.
        for (int k = 1; k <= kHorizon && alien.power >= 0.6f; k += 2) {
            const float ahead = static_cast<float>(k);
            if (overlaps(shipBoxAt(shipXAfter(fromX, toX, k), y),
                         hitBox(alien, seen.vx * ahead, seen.vy * ahead))) {
                danger += static_cast<float>(kHorizon - k + 1);
            }
        }
        if (alien.kind == 16 && alien.moveState == 3 && alien.power > 0.6f &&
            overlaps(ship, {alien.x + 5, alien.y, alien.x + 51, 600})) {
            danger += 200;
        }
        // The heavy's cannons (x + 35 and x + 72) charge while it faces down.
        if (alien.kind == 9 && alien.power > 0 && alien.heading == 180 &&
            overlaps(ship, {alien.x + 25, alien.y, alien.x + 92, 600})) {
            danger += 100;
        }
        if (alien.kind == kGiant) danger += giantDanger(alien, ship);
    });
    return danger;
}

// Under the giant, but off the line its gun fires down, on the side nearer the ship; when it
// comes down low, as far from it as the playfield allows.
float besideTheGiant(const AlienRecord& giant, float shipX, float shipY) {
    if (giant.y + giant.height > shipY - 80) return giant.x + giant.width / 2 > 400 ? 0 : 800;
    const float left = giant.x + 40;
    const float right = giant.x + 114;
    return std::abs(shipX - left) < std::abs(shipX - right) ? left : right;
}

bool isHeavy(int kind) {
    return kind == 8 || kind == 9 || kind == kGiant;
}

// The twin-cannon heavy fires down its middle (a sweep gun and two cannons between a third
// and two thirds of its width), and the spinner sprays from its centre: the pilot hits them
// from just inside an edge, the edge nearer the ship.
float besideTheHeavy(const AlienRecord& heavy, float shipX) {
    constexpr float kInside = 10;
    constexpr float kShipCentre = 23;
    const float left = heavy.x + heavy.hitLeft + kInside - kShipCentre;
    const float right = heavy.x + heavy.width - heavy.hitRight - kInside - kShipCentre;
    return std::abs(shipX - left) < std::abs(shipX - right) ? left : right;
}

// Where the guns should point: under the lowest alien on the playfield, at a heavy once it
// holds the level open, or at a bonus. The giant is gone after once every layer has started,
// as its reinforcements never stop; the spinner and the twin-cannon heavy only once nothing
// else is left, since going for them while the rest still fly and hatch costs more.
float goalX(float shipX, float shipY) {
    float goal = 400;
    float lowest = -1000;
    const AlienRecord* heavy = nullptr;
    bool othersLeft = false;
    forEachAlien([&](const AlienRecord& alien, std::size_t) {
        if (!onPlayfield(alien) || alien.y < 0 || alien.kind == 19) return;
        if (isHeavy(alien.kind)) {
            if (!heavy || alien.kind == kGiant) heavy = &alien;
        } else {
            othersLeft = true;
        }
        if (alien.y > lowest) {
            lowest = alien.y;
            goal = alien.kind == kGiant ? besideTheGiant(alien, shipX, shipY)
                                        : alien.x + alien.width / 2 - 23;
        }
    });
    if (heavy && (!othersLeft || (heavy->kind == kGiant && !anyLayerWaiting()))) {
        goal = heavy->kind == kGiant ? besideTheGiant(*heavy, shipX, shipY)
                                     : besideTheHeavy(*heavy, shipX);
    }
    for (const Bonus& bonus : game.fx->bonuses) {
        if (bonus.life > 0 && bonus.y > shipY - 300 && bonus.y < shipY + 40) return bonus.x - 8;
    }
    return goal;
}

} // namespace

float Pilot::chance() {
    return std::uniform_real_distribution<float>(0, 1)(reactions_);
}

bool Pilot::inMind(std::size_t i, float shipY) const {
    const EnemyShot& shot = game.fx->enemyShots[i];
    const ShotSighting& sighting = shots_[i];
    if (shot.life <= 0 || shot.type == 11 || shot.type == 13) return false;
    return sighting.late ? shot.y > shipY - kLateSight : sighting.age >= sighting.noticedAt;
}

void Pilot::watchShots(float shipY) {
    int inMindNow = 0;
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        if (inMind(i, shipY)) ++inMindNow;
    }
    const float missed =
        std::min(kMissedAlone + kMissedPerShot * static_cast<float>(inMindNow), kMissedAtMost);
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        const EnemyShot& shot = game.fx->enemyShots[i];
        ShotSighting& sighting = shots_[i];
        const bool jumped =
            std::abs(shot.x - sighting.x) > kJump || std::abs(shot.y - sighting.y) > kJump;
        if (shot.life <= 0 || jumped) sighting = ShotSighting{};
        if (shot.life <= 0) continue;
        if (sighting.age == 0) {
            sighting.late = chance() < missed;
            sighting.noticedAt = kNoticeFrames + static_cast<int>(chance() * (kNoticeSpread + 1));
        }
        sighting.x = shot.x;
        sighting.y = shot.y;
        ++sighting.age;
    }
    inMind_.clear();
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        if (inMind(i, shipY)) inMind_.push_back(i);
    }
}

void Pilot::watchAliens() {
    AlienSightings now{};
    forEachAlien([&](const AlienRecord& alien, std::size_t slot) {
        const AlienSighting& before = aliens_[slot];
        AlienSighting& seen = now[slot];
        seen = {alien.x, alien.y, 0, 0, true};
        const float dx = alien.x - before.x;
        const float dy = alien.y - before.y;
        if (before.seen && std::abs(dx) < kJump && std::abs(dy) < kJump) {
            seen.vx = dx;
            seen.vy = dy;
        }
    });
    aliens_ = now;
}

float Pilot::chooseX(float shipX, float shipY) const {
    const PlayerShip& ship = *game.ship;
    const float width = ship.shipPicture ? ship.shipPicture->getWidth() : 46;
    const float right = 800 - width - (ship.twin ? 41 : 0);
    const float goal = std::clamp(goalX(shipX, shipY), 0.0f, right);
    float best = shipX;
    float bestCost = 1e30f;
    for (float cx = 0; cx <= right + 0.5f; cx += 8) {
        const float candidate = std::min(cx, right);
        const float danger = projectileDanger(shipX, candidate, shipY, inMind_) +
                             alienDanger(shipX, candidate, shipY, aliens_);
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
    for (const std::size_t i : inMind_) {
        const EnemyShot& shot = game.fx->enemyShots[i];
        const float speed = shotSpeed(shot);
        for (int k = 1; k <= 3; ++k) {
            const float px = shot.x + shot.vx * speed * static_cast<float>(k);
            const float py = shot.y + shot.vy * speed * static_cast<float>(k);
            if (overlaps(ship, {px - 2, py - 2, px + 40, py + 40})) return true;
        }
    }
    bool rammed = false;
    forEachAlien([&](const AlienRecord& alien, std::size_t slot) {
        const AlienSighting& seen = aliens_[slot];
        rammed = rammed || (alien.kind != 2 && alien.power >= 0.6f &&
                            overlaps(ship, hitBox(alien, seen.vx * 2, seen.vy * 2)));
    });
    return rammed;
}

void Pilot::decide(platform::seams::ScriptedInput& input) {
    input.keysHeld.clear();
    const PlayerShip* ship = game.ship;
    const bool lightning = ship && ship->maxPowerMode && ship->energy > 0;
    // Tapping fires on every press; the lightning wants the button held.
    fireBeat_ = (fireBeat_ + 1) % kFireBeat;
    input.mouseButton = lightning || fireBeat_ < kFireBeat / 2;
    if (!ship || !game.fx || ship->energy <= 0) return;
    const float y = ship->difficulty == 2 ? ship->y : kCruiseY;
    watchShots(ship->y);
    watchAliens();

    // The pointer is where the last frame left it, moved back by the game where it had to.
    const float pointer = static_cast<float>(input.mouseX);
    const float target = chooseX(ship->x, y);
    input.mouseX = static_cast<int>(pointer + std::clamp(target - pointer, -kReach, kReach));
    input.mouseY = static_cast<int>(y);
    if (shieldFrames_ == 0 && hitImminent(ship->x, ship->y) && chance() < kReactionChance) {
        shieldFrames_ = kShieldHold;
    }
    if (shieldFrames_ > 0) {
        --shieldFrames_;
        input.keysHeld.push_back(kLeftShift);
    }
}
