#pragma once
// The state of the game being played: level progression, the level list, the title, the
// screen shake, and the two objects a game owns, reached from everywhere through this struct.
#include "engine/system/KIniFile.h"

#include <cstdint>

class PlayerShip;
class FxManager;

struct GameState {
    // 1-based number of the level being played.
    std::int32_t levelNumber = 1;
    // Set once the level list has no entry for the level asked for.
    bool gameComplete = false;
    // The level's B and S values, handed to the background every frame.
    std::int32_t backgroundNumber = 0;
    std::int32_t scrollSpeed = 0;
    // The level's D value after clamping and the skill adjustment, and its clamped K value.
    std::int32_t enemyFireDivisor = 500;
    std::int32_t kamikazeLimit = 6;
    // Frames of screen shake still to run.
    float shakeFrames = 0;
    // "Level %d - %s" and its slide: titleX is 800 at level start and -800 once it has left.
    char titleText[256] = {};
    float titleX = 800;
    std::int32_t titlePhase = 0;
    // Slide-in angle in radians while titlePhase is 0, then the leaving speed.
    float titleAngle = 0;
    // The current difficulty's levels.ini.
    KIniFile levelList;

    // The two objects of the game being played; null outside a game.
    PlayerShip* ship = nullptr;
    FxManager* fx = nullptr;
};

extern GameState game;
