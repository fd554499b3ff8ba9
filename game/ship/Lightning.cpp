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

} // namespace

void PlayerShip::initArcs() {
    for (auto& arc : arcs) {
        arc.active = true;
        arc.target = nullptr;
        arc.phase = 0;
        arc.charge = 0;
        arc.phaseSpeed = (std::rand() % 150 + 2) / 1000.0;
        arc.wanderX = std::rand() % 620 + 5;
        arc.wanderY = std::rand() % 450 + 5;
    }
}

void PlayerShip::updateMaxPower() {
    arcStep(maxPowerMode && isFireHeld());
}

void PlayerShip::arcStep(bool fireHeld) {
    const int n = std::clamp(kArcsPerShip * shipCount, 0, static_cast<int>(arcs.size()));
    const auto used = arcs.begin() + n;

    const auto idle = std::count_if(
        arcs.begin(), used, [](const ArcRecord& arc) { return !arc.target || arc.charge == 0; });
    if (idle >= n - 1) fadePump();

    if (!fireHeld) {
        shipState.octopusVolume -= 1;
        if (shipState.octopusVolume < 0) {
            shipState.octopusVolume = -1;
        } else {
            setSoundVolume(sounds.octopus, shipState.octopusVolume);
        }
        for (auto arc = arcs.begin(); arc != used; ++arc) {
            arc->charge -= kChargeStep;
            if (arc->target) arc->target->targeted = 0;
            if (arc->charge > 0) continue;
            arc->charge = 0;
            arc->wanderX = std::rand() % 625 + 5;
            arc->wanderY = std::rand() % 455 + 5;
            arc->endX = x + 10;
            arc->endY = y + 10;
            lockOn(*arc);
        }
    } else {
        shipState.octopusVolume += 1;
        if (shipState.octopusVolume < kFullVolume) {
            setSoundVolume(sounds.octopus, shipState.octopusVolume);
        } else {
            shipState.octopusVolume = kFullVolume;
        }
        for (auto arc = arcs.begin(); arc != used; ++arc) {
            if (!arc->target) {
                arc->charge -= kChargeStep;
                if (arc->charge > 0) continue;
                arc->charge = 0;
                arc->wanderX = std::rand() % 620 + 5;
                arc->wanderY = std::rand() % 450 + 5;
                lockOn(*arc);
                continue;
            }
            arc->charge += kChargeStep;
            if (arc->charge < 1) continue;
            arc->charge = 1;
            if (shipState.pumpVolume < kFullVolume) {
                shipState.pumpVolume += 1;
                setSoundVolume(sounds.pump, shipState.pumpVolume);
            }
            AlienRecord& alien = *arc->target;
            // An alien that died this frame, to a shot or another arc, is paid only once.
            if (!alien.active) continue;
            if (game.fx) {
                game.fx->spawnParticle(alien.x + alien.width / 2, alien.y + alien.height / 2,
                                       kContactParticle);
            }
            alien.life -= kDrainPerFrame;
            if (alien.life > 0) continue;
            if (alien.kind == 2 && alien.carriesShip) {
                returnActive = true;
                captureActive = true;
            }
            alien.active = 0;
            killAlien(&alien);
        }
    }

    for (int i = 0; i < n; ++i) {
        ArcRecord& arc = arcs[static_cast<std::size_t>(i)];
        if (!arc.active || arc.charge <= 0) continue;
        arc.phase += arc.phaseSpeed;
        if (arc.phase >= kTurn) arc.phase = 0;
        const double bendX = arc.wanderX + kBend * std::sin(arc.phase);
        const double bendY = arc.wanderY + kBend * std::cos(arc.phase);

        double endX = arc.endX;
        double endY = arc.endY;
        if (arc.target) {
            AlienRecord& alien = *arc.target;
            if (offPlayfield(alien)) {
                // The arc keeps reaching for the last place it saw the alien.
                endX = arc.endX = alien.x;
                endY = arc.endY = alien.y;
                alien.targeted = 0;
                arc.target = nullptr;
            } else {
                endX = alien.x + (alien.width - 20) / 2;
                endY = alien.y + (alien.height - 20) / 2;
                if (!alien.active) arc.target = nullptr;
            }
        }

        const double startX = x + 14 + (i >= kArcsPerShip ? kTwinOffset : 0);
        const double startY = y + 16;
        for (int k = 0; k * kSpriteStep <= arc.charge; ++k) {
            BezierPoint p;
            bezierCubic(&p, startX, startY, endX, endY, startX, startY, bendX, bendY,
                        k * kSpriteStep);
            if (weaponsPicture) {
                weaponsPicture->blitEx(21, 235, 41, 257, static_cast<int>(p.x),
                                       static_cast<int>(p.y), 0, 1, 0.3f);
            }
        }
    }
}
