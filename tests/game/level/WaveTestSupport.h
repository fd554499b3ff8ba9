#pragma once
// Wave runtime scenarios: small levels written as level-tool sources, opened as a game opens
// them and run a frame at a time with the ship and the effects of a game, from a fixed seed.
#include "engine/system/Paths.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <gtest/gtest.h>
#include <string>

// A layer that waits until the scroll has run out (561 frames at the default level length)
// keeps a level from ending until then, whatever the others do.
inline constexpr const char* kHoldingLayer = "layer\n    trigger -1\n";

// A layer on a short path down the left of the screen, away from the ship, with the given
// slot statements; the default trigger lies above every level's start, so it runs at once.
inline std::string runningLayer(const std::string& slots, int trigger = 100000) {
    return "layer\n    trigger " + std::to_string(trigger) +
           "\n    segment 100 0  100 100  100 200  100 300\n" + slots;
}

class WaveTest : public ::testing::Test {
protected:
    // No dive paths unless a test loads some: aliens in the formation stay in their places.
    WaveTest() { levelState.kamikaze.count = 0; }

    bool open(const std::string& source, const std::string& name = "wave.lvl") {
        return openLevel(makePath(folder.writeLevel(name, source).c_str()));
    }
    // Frames with the level title out of the way.
    static void run(int frames) {
        for (int k = 0; k < frames; ++k) waveFrame(0);
    }
    static AlienRecord& alien(int layer, int slot) {
        return *levelState.levelFile.alien(layer, slot);
    }
    static LevelLayer& layer(int i) { return *levelState.levelFile.layer(i); }

    TestDisplay display;
    OnDemandAudio audio;
    ScenarioFolder folder;
    GameRig rig{1};
};
