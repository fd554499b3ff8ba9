/*
 * Turns the ship's energy into its condition once per call of updateStatus: alarm, weapon, energy
 * bar and, at zero, the dying sequence that leads to the continue screen. Energy is capped first,
 * since everything after it works from the bar value, energy times 8. The alarm and death counters
 * live in shipState and carry over between calls.
 */
#include "engine/audio/KSample.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/app/Preferences.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"
#include "game/ship/WeaponTable.h"

#include <algorithm>

namespace {

// Bar values: below the alarm mark the alert sounds; at or below the lightning's floor the
// lightning lets go (it starts only above 782, so it lasts some way down).
constexpr float kAlarmBar = 141;
constexpr float kLightningFloorBar = 663;
constexpr int kAlarmPause = 130;
constexpr std::uint8_t kLightningKind = 5;

// Dying frames: a burst every 5 frames up to frame 25, the continue screen after frame 100.
constexpr int kBurstInterval = 5;
constexpr int kBurstFrames = 30;
constexpr int kDyingFrames = 100;

void playUnlessPlaying(KSample* sound) {
    if (sound && !sound->isPlaying()) sound->play();
}

} // namespace

bool PlayerShip::updateStatus() {
    if (energy > 100) energy = 100;
    // The upper limit of 799 keeps the bar inside the table's lightning row, which runs from 782
    // to 1000.
    const float bar = std::clamp(energy * 8, 1.0f, 799.0f);

    if (bar < kAlarmBar) {
        ++shipState.alarmCounter;
        if (sounds.alert && !sounds.alert->isPlaying() && shipState.alarmCounter > kAlarmPause) {
            shipState.alarmCounter = 0;
            sounds.alert->play();
        }
    }

    // Tested before the table lookup, which can only switch the mode on. At bar 700 the table
    // already gives kind 2, yet lightning begun above 782 goes on until the bar is down to 663.
    if (bar <= kLightningFloorBar) maxPowerMode = false;
    if (const WeaponStep* step = findWeaponStep(bar)) {
        weaponKind = step->kind;
        weaponLevel = step->level;
        shotLimit = step->shotLimit;
        if (weaponKind == kLightningKind) maxPowerMode = true;
    }

    drawEnergyBar();

    if (energy > 0) {
        shipState.deathCounter = 0;
    } else {
        // The counter is tested before it is raised, so the bursts fall on 0, 5, 10, 15, 20 and
        // 25, six in all.
        if (shipState.deathCounter % kBurstInterval == 0 && shipState.deathCounter < kBurstFrames) {
            explode(false);
        }
        ++shipState.deathCounter;
        if (shipState.deathCounter > kDyingFrames) return runContinueScreen();
    }

    // Lightning feeds on energy: from 100 down to 82.875, where it lets go, takes roughly 1700
    // frames if nothing else changes the energy.
    if (maxPowerMode) energy -= 0.01f;
    return false;
}

void PlayerShip::explode(bool atTwin) {
    const float px = (atTwin ? x + 41 : x) + 15;
    const float py = y + 25;
    playUnlessPlaying(sounds.exploWolf);
    playUnlessPlaying(sounds.exploWe);
    if (!game.fx) return;
    for (int i = 0; i < 11; ++i) {
        game.fx->spawnParticle(px, py, 10);
        game.fx->spawnParticle(px, py, 9);
    }
    for (int i = 0; i < 4; ++i) game.fx->spawnParticle(px, py, 9);
    game.fx->spawnParticle(px, py, 14);
}

void PlayerShip::recordBestScore() {
    Preferences& preferences = theApp.preferences;
    std::int32_t* best =
        bestScoreEntry(preferences, preferences.scene, difficulty, preferences.skill);
    if (best && score > *best) *best = score;
}
