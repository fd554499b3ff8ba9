#include "benchmarks/frame/WorstScene.h"

#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"
#include "tools/leveltool/LevelFiles.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace seams = platform::seams;

namespace {

// Kinds without a behaviour that takes over the screen (no tractor beam, no giant).
constexpr int kWorstKinds[] = {3, 4, 6, 9, 10, 11, 12, 13, 14, 15, 17, 21};
constexpr int kFlashTypes[] = {10, 12, 16};
constexpr int kWorstWarmup = 1500;
constexpr int kFillLead = 150;

// Positions of the benchmark's own, so that the game's random numbers stay the game's.
struct Scatter {
    std::uint32_t state = 12345;
    float next(float range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f * range;
    }
};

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

// A level source compiled into the bench folder's data/levels; its name as a list gives it.
std::string writeLevel(const BenchFolder& folder, const std::string& name,
                       const std::string& source) {
    LevelContent content;
    std::string error;
    if (!parseLevelSource(source, content, error) ||
        !writeBinaryFile((folder.root() / "data" / "levels" / name).string(), content, error)) {
        throw std::runtime_error("level " + name + ": " + error);
    }
    return "data\\levels\\" + name;
}

} // namespace

Scene worstScene(const BenchFolder& folder) {
    Scene scene;
    scene.name = "worst case (every pool full)";
    scene.difficulty = 3;
    // Volcano, no dives (the aliens stay in formation), the quickest enemy fire.
    scene.level = {writeLevel(folder, "worst.lvl", worstLevelSource()), 100, 0, 2, 2};
    // The aliens are all in formation by then.
    scene.warmupFrames = kWorstWarmup;
    scene.step = [scatter = Scatter{}, kind = 0, type = 1](int frame,
                                                           seams::ScriptedInput& input) mutable {
        input.mouseX = 400;
        input.mouseY = 480;
        input.keysHeld.assign(1, kFireKey);
        if (!game.ship) return;
        game.ship->energy = 100;
        keepAliensAlive();
        // Full long enough before the measured frames for the longest-lived particles to have
        // every age; full from the start, the drawn warm-up would take minutes.
        if (frame >= kWorstWarmup - kFillLead) fillPools(scatter, kind, type);
    };
    return scene;
}
