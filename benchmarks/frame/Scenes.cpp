#include "benchmarks/frame/Scenes.h"

#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace seams = platform::seams;

namespace {

constexpr std::uint16_t kSpace = 44; // USB usage
// The ship lives on at this energy, so that no continue screen interrupts a scene.
constexpr float kEnergyFloor = 20;
// Kinds without a behaviour that takes over the screen (no tractor beam, no giant).
constexpr int kWorstKinds[] = {3, 4, 6, 9, 10, 11, 12, 13, 14, 15, 17, 21};
constexpr int kFlashTypes[] = {10, 12, 16};
constexpr int kWorstWarmup = 1500;
constexpr int kFillLead = 150;

// The ship sweeps the playfield under the pointer and fires in short bursts.
void sweep(int frame, seams::ScriptedInput& input) {
    input.mouseX = 400 + static_cast<int>(300 * std::sin(frame * 0.02));
    input.mouseY = 470;
    input.keysHeld.clear();
    if (frame / 6 % 2 == 0) input.keysHeld.push_back(kSpace);
    if (game.ship && game.ship->energy < kEnergyFloor) game.ship->energy = kEnergyFloor;
}

// Positions of the benchmark's own, so that the game's random numbers stay the game's.
struct Scatter {
    std::uint32_t state = 12345;
    float next(float range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f * range;
    }
};

template <typename Pool> int freeRecords(const Pool& pool) {
    int free = 0;
    for (const auto& record : pool) free += record.life <= 0 ? 1 : 0;
    return free;
}

void keepAliensAlive() {
    auto keep = [](AlienRecord* alien) {
        if (alien && alien->active && alien->kind > 1) alien->life = 1000;
    };
    for (int i = 0; i < kMaxLayers; ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) keep(levelState.levelFile.alien(i, j));
    }
    for (AlienRecord& alien : waves.freeAliens.aliens) keep(&alien);
}

// Every pool of the effects manager back to full, the ship at full power with its twin.
void fillPools(Scatter& scatter, int& kind, int& type) {
    FxManager& fx = *game.fx;
    for (int n = freeRecords(fx.particles); n > 0; --n) {
        fx.spawnParticle(scatter.next(800), scatter.next(600), kind);
        kind = (kind + 1) % 24;
        if (kind == 2) kind = 3; // a kind-2 particle neither moves nor dies
    }
    for (int n = freeRecords(fx.sparks); n > 0; --n) {
        fx.spawnSpark(scatter.next(800), scatter.next(600), 0, 0);
    }
    for (int n = freeRecords(fx.flashes); n > 0; --n) {
        fx.spawnFlash(scatter.next(760), scatter.next(560), scatter.next(360), kFlashTypes[n % 3]);
    }
    for (int n = freeRecords(fx.enemyShots); n > 0; --n) {
        fx.spawnEnemyShot(scatter.next(800), scatter.next(400), scatter.next(2) - 1,
                          scatter.next(2) + 0.5f, type);
        type = type % 14 + 1;
    }
    for (int n = freeRecords(fx.praiseWords); n > 0; --n) {
        fx.spawnPraise(scatter.next(700), scatter.next(500));
    }
    for (int n = 0; n < 5; ++n) fx.spawnWorm();
    game.ship->energy = 100;
    game.ship->twin = true;
}

std::string worstLevelSource() {
    std::ostringstream source;
    source << "level\ntitle \"Every pool full\"\nlevelLength 100000\n";
    for (int i = 0; i < kMaxLayers; ++i) {
        const int kind = kWorstKinds[i % std::size(kWorstKinds)];
        const int startX = 100 + i * 19;
        source << "layer\n trigger 100080\n praiseMarker 0\n segment " << startX << " -60  "
               << startX << " 60  400 100  400 " << 150 + i * 4 << "\n";
        for (int j = 0; j < kAliensPerLayer; ++j) {
            source << " alien " << kind << " " << 16 + j * 24 << " " << 30 + i * 11 << "\n";
        }
    }
    return source.str();
}

} // namespace

int objectsOnScreen() {
    int objects = 0;
    auto countAlien = [&](const AlienRecord* alien) {
        if (alien && alien->active && alien->kind > 1) ++objects;
    };
    for (int i = 0; i < kMaxLayers; ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) countAlien(levelState.levelFile.alien(i, j));
    }
    for (const AlienRecord& alien : waves.freeAliens.aliens) countAlien(&alien);
    if (const FxManager* fx = game.fx) {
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
    scene.warmupFrames = std::max(0, moment.frame - frames / 2);
    return scene;
}

Scene worstScene(const BenchFolder& folder) {
    Scene scene;
    scene.name = "worst case (every pool full)";
    scene.difficulty = 3;
    // Volcano, no dives (the aliens stay in formation), the quickest enemy fire.
    scene.level = {folder.writeLevel("worst.lvl", worstLevelSource()), 100, 0, 2, 2};
    // The aliens are all in formation by then.
    scene.warmupFrames = kWorstWarmup;
    scene.step = [scatter = Scatter{}, kind = 0, type = 1](int frame,
                                                           seams::ScriptedInput& input) mutable {
        input.mouseX = 400;
        input.mouseY = 480;
        input.keysHeld.assign(1, kSpace);
        if (!game.ship) return;
        game.ship->energy = 100;
        keepAliensAlive();
        // Full long enough before the measured frames for the longest-lived particles to have
        // every age; full from the start, the drawn warm-up would take minutes.
        if (frame >= kWorstWarmup - kFillLead) fillPools(scatter, kind, type);
    };
    return scene;
}
