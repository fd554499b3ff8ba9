/*
 * Describes the scenes to be measured and counts what is on screen. A Scene carries its level, the
 * number of warm-up frames and a step function that sets the input before each frame. The level
 * scenes share sweep, which depends on the frame number alone for its input, so that a repeated
 * run gets the same flight. The calm and the busy scene are shipped level scenes with another name
 * and warm-up.
 */
#include "benchmarks/frame/Scenes.h"

#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <cmath>
#include <cstdint>

namespace seams = platform::seams;

namespace {

// The ship lives on at this energy, so that no continue screen interrupts a scene.
constexpr float kEnergyFloor = 20;
// The ship sweeps the playfield under the pointer and fires in short bursts.
void sweep(int frame, seams::ScriptedInput& input) {
    // Swings between x 100 and 700, one full sweep taking about 314 frames (2 pi / 0.02).
    input.mouseX = 400 + static_cast<int>(300 * std::sin(frame * 0.02));
    input.mouseY = 470;
    // The same input object serves the whole run, so without clearing, the fire key would stay
    // held and pile up.
    input.keysHeld.clear();
    // Fire is held for 6 frames and released for 6: frames 0 to 5 fire, 6 to 11 do not, 12 fires
    // again.
    if (frame / 6 % 2 == 0) input.keysHeld.push_back(kFireKey);
    if (game.ship && game.ship->energy < kEnergyFloor) game.ship->energy = kEnergyFloor;
}

} // namespace

// Counts used records straight from the game's pools, whether or not they lie inside the picture.
// A missing ship or effects manager adds nothing, so it also works in the menu.
int objectsOnScreen() {
    int objects = 0;
    auto countAlien = [&](const AlienRecord* alien) {
        // Kinds 0 and 1 are left out even when active.
        if (alien && alien->active && alien->kind > 1) ++objects;
    };
    for (int i = 0; i < kMaxLayers; ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) countAlien(levelState.levelFile.alien(i, j));
    }
    for (const AlienRecord& alien : waves.freeAliens.aliens) countAlien(&alien);
    if (const FxManager* fx = game.fx) {
        // These pools are counted by their free records; worms and shots carry an active flag and
        // are counted one by one.
        auto live = [](const auto& pool) {
            return static_cast<int>(pool.size()) - freeRecords(pool);
        };
        objects += live(fx->enemyShots) + live(fx->particles) + live(fx->sparks) +
                   live(fx->flashes) + live(fx->praiseWords) + live(fx->bonuses);
        for (const Worm& worm : fx->worms) objects += worm.active ? 1 : 0;
    }
    if (const PlayerShip* ship = game.ship) {
        auto active = [](const auto& shots) {
            int n = 0;
            for (const ShotRecord& shot : shots) n += shot.active ? 1 : 0;
            return n;
        };
        objects += active(ship->bullets) + active(ship->fireballs) + active(ship->laserBeams) +
                   active(ship->laserBolts);
    }
    return objects;
}

Scene menuScene() {
    Scene scene;
    scene.name = "main menu";
    scene.menu = true;
    // The fade from black and the logo's fade-in are over by then.
    scene.warmupFrames = 120;
    // The pointer rests at one spot, so every menu frame gets the same input.
    scene.step = [](int, seams::ScriptedInput& input) {
        input.mouseX = 700;
        input.mouseY = 100;
    };
    return scene;
}

Scene shippedLevelScene(const BenchFolder& folder, int scene, int difficulty, int n) {
    Scene played;
    played.name = "scene " + std::to_string(scene) + " difficulty " + std::to_string(difficulty) +
                  " level " + std::to_string(n);
    played.difficulty = difficulty;
    // If the list has no level n, the entry's file is empty, and the scene is returned all the
    // same.
    played.level = folder.shippedLevel(scene, difficulty, n);
    played.step = sweep;
    return played;
}

Scene calmScene(const BenchFolder& folder) {
    Scene scene = shippedLevelScene(folder, 1, 1, 1);
    scene.name = "calm level (" + scene.name + ")";
    // The title has left and the first waves fly.
    scene.warmupFrames = 600;
    return scene;
}

Scene busyScene(const BenchFolder& folder, const BusiestMoment& moment, int frames) {
    Scene scene = shippedLevelScene(folder, moment.scene, moment.difficulty, moment.level);
    scene.name = "busy level (" + scene.name + ", frame " + std::to_string(moment.frame) + ")";
    // Centres the measured frames on the moment: for frame 2175 and 300 frames the warm-up is 2175
    // - 150 = 2025. A moment nearer to the start than half the run gets no warm-up and is no
    // longer in the middle.
    scene.warmupFrames = std::max(0, moment.frame - frames / 2);
    return scene;
}
