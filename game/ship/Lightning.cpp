#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/Bezier.h"
#include "game/level/LevelRecords.h"
#include "game/level/WaveRuntime.h"
#include "game/ship/CombatSounds.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

constexpr double kChargeStep = 0.05;
constexpr float kDrainPerFrame = 0.1f;
constexpr float kFullVolume = 50;
constexpr int kArcsPerShip = 5;
constexpr int kContactParticle = 11;
// The curve is drawn as sprites this far apart in curve parameter.
constexpr double kSpriteStep = 0.015;
constexpr double kTurn = 6.28;
constexpr double kBend = 32;
// The twin's guns sit this far to the right.
constexpr float kTwinOffset = 41;

// A new target for an idle arc; the alien is marked so that other arcs look elsewhere.
void lockOn(ArcRecord& arc) {
    arc.target = pickArcTarget();
    if (arc.target) arc.target->targeted = 1;
}

bool offPlayfield(const AlienRecord& alien) {
    return alien.x < 0 || alien.y < 0 || alien.x > 800 || alien.y > 600;
}

// The contact sound fades out while the arcs are idle. It rests just below silence instead
// of sinking further every idle frame, so that it comes back at once on the next contact.
void fadePump() {
    for (int i = 0; i < 2; ++i) {
        shipState.pumpVolume -= 1;
        if (shipState.pumpVolume >= 0) {
            setSoundVolume(sounds.pump, shipState.pumpVolume);
        } else {
            shipState.pumpVolume = -1;
        }
    }
}

// Fire released: the arcs draw back, and a fully retracted one picks its next target.
void retract(const PlayerShip& ship, ArcRecord& arc) {
    arc.charge -= kChargeStep;
    if (arc.target) arc.target->targeted = 0;
    if (arc.charge > 0) return;
    arc.charge = 0;
    arc.wanderX = gameRandom() % 625 + 5;
    arc.wanderY = gameRandom() % 455 + 5;
    arc.endX = ship.x + 10;
    arc.endY = ship.y + 10;
    lockOn(arc);
}

// Fire held: an arc with a target grows towards it and, once there, drains its life.
void reach(PlayerShip& ship, ArcRecord& arc) {
    if (!arc.target) {
        arc.charge -= kChargeStep;
        if (arc.charge > 0) return;
        arc.charge = 0;
        arc.wanderX = gameRandom() % 620 + 5;
        arc.wanderY = gameRandom() % 450 + 5;
        lockOn(arc);
        return;
    }
    arc.charge += kChargeStep;
    if (arc.charge < 1) return;
    arc.charge = 1;
    if (shipState.pumpVolume < kFullVolume) {
        shipState.pumpVolume += 1;
        setSoundVolume(sounds.pump, shipState.pumpVolume);
    }
    AlienRecord& alien = *arc.target;
    // An alien that died this frame, to a shot or another arc, is paid only once.
    if (!alien.active) return;
    if (game.fx) {
        game.fx->spawnParticle(alien.x + alien.width / 2, alien.y + alien.height / 2,
                               kContactParticle);
    }
    alien.life -= kDrainPerFrame;
    if (alien.life > 0) return;
    if (alien.kind == 2 && alien.carriesShip) {
        ship.returnActive = true;
        ship.captureActive = true;
    }
    alien.active = 0;
    ship.killAlien(&alien);
}

// Where the arc ends this frame; it lets go of a target that has left or died.
BezierPoint arcEnd(ArcRecord& arc) {
    if (!arc.target) return {arc.endX, arc.endY};
    AlienRecord& alien = *arc.target;
    if (offPlayfield(alien)) {
        // The arc keeps reaching for the last place it saw the alien.
        arc.endX = alien.x;
        arc.endY = alien.y;
        alien.targeted = 0;
        arc.target = nullptr;
        return {arc.endX, arc.endY};
    }
    const BezierPoint end{alien.x + (alien.width - 20) / 2, alien.y + (alien.height - 20) / 2};
    if (!alien.active) arc.target = nullptr;
    return end;
}

// The curve from the guns, bent towards the wandering point, drawn as far as it has grown.
void drawArc(ArcRecord& arc, BezierPoint start, KGraphic* picture) {
    arc.phase += arc.phaseSpeed;
    if (arc.phase >= kTurn) arc.phase = 0;
    const BezierPoint bend{arc.wanderX + kBend * std::sin(arc.phase),
                           arc.wanderY + kBend * std::cos(arc.phase)};
    const BezierPoint end = arcEnd(arc);
    for (int k = 0; k * kSpriteStep <= arc.charge; ++k) {
        BezierPoint p;
        bezierCubic(&p, start.x, start.y, end.x, end.y, start.x, start.y, bend.x, bend.y,
                    k * kSpriteStep);
        if (picture) {
            picture->blitEx(21, 235, 41, 257, static_cast<int>(p.x), static_cast<int>(p.y), 0, 1,
                            0.3f);
        }
    }
}

} // namespace

void PlayerShip::initArcs() {
    for (auto& arc : arcs) {
        arc.active = true;
        arc.target = nullptr;
        arc.phase = 0;
        arc.charge = 0;
        arc.phaseSpeed = (gameRandom() % 150 + 2) / 1000.0;
        arc.wanderX = gameRandom() % 620 + 5;
        arc.wanderY = gameRandom() % 450 + 5;
    }
}

void PlayerShip::updateMaxPower() {
    arcStep(maxPowerMode && isFireHeld());
}

void PlayerShip::arcStep(bool fireHeld) {
    const int n = std::clamp(kArcsPerShip * shipCount, 0, static_cast<int>(arcs.size()));
    const std::span<ArcRecord> used(arcs.data(), static_cast<std::size_t>(n));

    const auto idle = std::count_if(used.begin(), used.end(), [](const ArcRecord& arc) {
        return !arc.target || arc.charge == 0;
    });
    if (idle >= n - 1) fadePump();

    if (fireHeld) {
        shipState.octopusVolume += 1;
        if (shipState.octopusVolume < kFullVolume) {
            setSoundVolume(sounds.octopus, shipState.octopusVolume);
        } else {
            shipState.octopusVolume = kFullVolume;
        }
        for (ArcRecord& arc : used) reach(*this, arc);
    } else {
        shipState.octopusVolume -= 1;
        if (shipState.octopusVolume < 0) {
            shipState.octopusVolume = -1;
        } else {
            setSoundVolume(sounds.octopus, shipState.octopusVolume);
        }
        for (ArcRecord& arc : used) retract(*this, arc);
    }

    for (int i = 0; i < n; ++i) {
        ArcRecord& arc = used[static_cast<std::size_t>(i)];
        if (!arc.active || arc.charge <= 0) continue;
        const BezierPoint guns{x + 14 + (i >= kArcsPerShip ? kTwinOffset : 0), y + 16.0};
        drawArc(arc, guns, weaponsPicture.get());
    }
}
