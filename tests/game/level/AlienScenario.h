#pragma once
// Alien scenarios: the objects of a game made current in a program folder of the test's own,
// small levels and dive paths written as level-tool sources, and free aliens placed by hand,
// run a frame at a time with a fixed seed.
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

// A free alien hovering in its formation place at (x, y), as one that has flown in.
inline AlienRecord& freeAlien(int slot, int kind, float x, float y) {
    AlienRecord& alien = waves.freeAliens.aliens[slot];
    alien = AlienRecord{};
    alien.kind = kind;
    alien.active = 1;
    alien.freeMove = 1;
    alien.x = alien.originX = alien.homeX = x;
    alien.y = alien.originY = alien.homeY = y;
    alien.width = alien.height = 40;
    alien.life = alien.maxLife = 100;
    alien.power = 1;
    alien.fade = 1;
    alien.heading = 180;
    alien.moveState = kInFormation;
    alien.diveDelay = 60;
    alien.pathPos = 99999;
    return alien;
}

inline void frames(int n) {
    for (int i = 0; i < n; ++i) waveFrame(0);
}
// The alien's step as the only alien of a frame.
inline void step(AlienRecord& alien) {
    waves.divingCount = 0;
    alienStep(alien);
}
inline void steps(AlienRecord& alien, int n) {
    for (int i = 0; i < n; ++i) step(alien);
}

class AlienScenario : public ::testing::Test {
protected:
    AlienScenario() { theApp.preferences = defaultPreferences(); }
    ~AlienScenario() override {
        forgetDivePaths();
        theApp.preferences = defaultPreferences();
    }

    // Dive paths 0, 1, ... from the given segments ("x0 y0  x1 y1  x2 y2  x3 y3"), loaded as a
    // new game loads them.
    void loadDives(std::initializer_list<std::string> segments) {
        int n = 0;
        for (const std::string& segment : segments) {
            folder.writeKamikaze(n++, "kamikaze\nsegment " + segment + "\n");
        }
        loadKamikazePaths(levelState.kamikaze);
    }
    static void forgetDivePaths() {
        for (KamikazePath& path : levelState.kamikaze.paths) releasePath(path);
        levelState.kamikaze.count = 0;
    }

    // Straight down from the dive's start, in 1-pixel points.
    static std::string straightDown(int length) {
        return "0 0  0 " + std::to_string(length / 3.0) + "  0 " +
               std::to_string(2 * length / 3.0) + "  0 " + std::to_string(length);
    }

    void openSource(const std::string& source) {
        const std::string name = folder.writeLevel("scenario.lvl", source);
        ASSERT_TRUE(openLevel(makePath(name.c_str())));
    }
    // A level that lasts: its one layer waits far into the scroll, and its empty slots take
    // reinforcements and visitors.
    void openWaitingLevel() {
        openSource("level\nlevelLength 100000\nlayer\n    trigger 0\n"
                   "    segment 0 0  0 100  0 200  0 300\n");
    }

    int liveShots() {
        const auto& shots = rig.fx().enemyShots;
        return static_cast<int>(std::count_if(shots.begin(), shots.end(),
                                              [](const EnemyShot& s) { return s.life > 0; }));
    }
    void clearShots() {
        for (EnemyShot& shot : rig.fx().enemyShots) shot.life = 0;
    }
    int activeWorms() {
        const auto& worms = rig.fx().worms;
        return static_cast<int>(
            std::count_if(worms.begin(), worms.end(), [](const Worm& w) { return w.active; }));
    }

    TestDisplay display;
    OnDemandAudio audio;
    ScenarioFolder folder;
    GameRig rig;
};
