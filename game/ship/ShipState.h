#pragma once
// Ship state that lives for the whole run rather than one ship: counters, the input
// bookkeeping, the scroll positions of the background layers, the lightning's sound volumes
// and the one tractor beam shared by every beaming alien.
#include <cstdint>

struct ShipState {
    // Frames since the energy reached 0, and frames counted while it is low.
    std::int32_t deathCounter = 0;
    std::int32_t alarmCounter = 0;

    // Controls.
    std::int32_t lastMouseX = -1;
    std::int32_t lastMouseY = -1;
    float speedFactor = 1;
    bool fireWasHeld = false;
    std::int16_t fireRepeatCounter = 0;
    std::int32_t shieldVolume = 0;
    float shieldSpinA = 0;
    float shieldSpinB = 0;

    // Weapons: which side fires the next twin laser volley (the fireball sounds rotate in
    // the sound bank, playFireballSound).
    std::int32_t laserBoltToggle = 0;

    // Backgrounds.
    float bgOffset = 0;
    float waterOffset = 0;
    float lavaOffset = 0;
    float lavaPhase = 0;

    // Lightning sounds.
    float pumpVolume = 0;
    float octopusVolume = 0;

    // The tractor beam.
    float beamLength = 3;
    float beamPhase = 0;
    float beamDone = 0;
};

extern ShipState shipState;
