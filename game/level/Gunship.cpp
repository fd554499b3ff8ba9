/*
 * Turns an alien one degree a step to heading 180, then fires a laser column downward from it.
 * While it fires, alien.power serves as the clock: it charges up to 1, lifts the alien up to 2,
 * sinks it up to 3, then resets to 0 and sends the alien to its formation.
 */
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienParts.h"
#include "game/level/BigAliens.h"
#include "game/level/WaveState.h"

namespace {

constexpr float kFiringHeading = 180;
constexpr float kChargeStep = 0.005f;
constexpr float kColumnPower = 1;
constexpr float kSinkPower = 2;
constexpr float kSpentPower = 3;
constexpr float kRazorVolume = 50;

// Each stretch of 1 in power lasts about 200 steps. The lift shrinks from 1 pixel a step to 0,
// about 100 in all; the sinking grows from 0.5 to 0.75, about 125.
void fireColumn(AlienRecord& alien) {
    alien.power += kChargeStep;
    waves.razorVolume = kRazorVolume;
    if (alien.power > kSpentPower) {
        alien.power = 0;
        sendToFormation(alien);
        return;
    }
    if (alien.power <= kColumnPower) return;
    game.fx->drawLaserColumn(alien.x + 13, alien.y + 40 + static_cast<float>(gameRandom() % 20));
    // The recoil lifts it first, then it sinks under the strain.
    if (alien.power < kSinkPower) {
        alien.y -= 2 - alien.power;
    } else {
        alien.y += alien.power / 4;
    }
}

// A turn that steps over the firing heading leaves the gun without charge.
void turnToFire(AlienRecord& alien) {
    // From 179 the heading lands on 180 and power is kept; from 179.5 it would reach 180.5, so it
    // is set to 180 and power to 0. That exact value is what gunshipStep compares with.
    if (alien.heading < kFiringHeading) {
        alien.heading += 1;
        if (alien.heading > kFiringHeading) {
            alien.heading = kFiringHeading;
            alien.power = 0;
        }
        return;
    }
    alien.heading -= 1;
    if (alien.heading < kFiringHeading) {
        alien.heading = kFiringHeading;
        alien.power = 0;
    }
}

} // namespace

void gunshipStep(AlienRecord& alien) {
    if (alien.heading == kFiringHeading) {
        fireColumn(alien);
    } else {
        turnToFire(alien);
    }
}
