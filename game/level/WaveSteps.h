#pragma once
// The wave runtime's steps inside one frame and what its operations share. The frame's steps
// run during a game, with the current ship and effects manager set.
#include "game/level/LevelRecords.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"

// A layer runs once the scroll counter has come down to its trigger.
inline bool layerStarted(const LevelLayer& layer) {
    return static_cast<float>(layer.trigger) >= waves.scrollCounter;
}

// Moves, tests and draws the aliens of layer i once it has started.
void updateLayer(int i);
// The faint shadows of the aliens of layer i that have come onto their path.
void drawLayerShadows(int i);
// One alien's shadow, and the shadow of a ship it carries; a phased-out alien casts none.
void drawAlienShadow(AlienRecord& alien);

// Slot 0 of every layer in layer order, then slot 1, and so on: the first that matches. A
// template, since the level end asks it three times a frame.
template <typename Matches> AlienRecord* findLayerSlot(Matches matches) {
    LevelFileRecord& level = levelState.levelFile.record();
    const int layers = levelState.levelFile.layerCount();
    for (int j = 0; j < kAliensPerLayer; ++j) {
        for (int i = 0; i < layers; ++i) {
            AlienRecord& alien = level.layers[i].aliens[j];
            if (matches(alien)) return &alien;
        }
    }
    return nullptr;
}
