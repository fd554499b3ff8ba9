#pragma once
// A player made of rules: each frame it looks at the ship, the aliens, the enemy projectiles
// and the bonuses, and answers with what a person could do with a mouse and two keys.
#include "engine/platform/TestSeams.h"

#include <array>
#include <cstdint>
#include <random>

// Frames each enemy projectile record has been alive, as far as the pilot has watched it.
using ShotAges = std::array<int, 300>;

class Pilot {
public:
    // The pilot's own chances (its reactions) come from the seed; the game's random
    // numbers are left alone.
    explicit Pilot(std::uint32_t seed) : reactions_(seed) {}

    // What the devices report for the next frame.
    void decide(platform::seams::ScriptedInput& input);

private:
    // Where the ship should head for, over the playfield's width.
    float chooseX(float shipX, float shipY, float reach) const;
    // Whether a projectile or a laser meets the ship within a few frames where it is.
    bool hitImminent(float shipX, float shipY) const;

    std::minstd_rand reactions_;
    ShotAges shotAges_{};
    // Frames into the current press-and-release of the fire button.
    int fireBeat_ = 0;
    // Frames the shield key stays held once the pilot has reacted.
    int shieldFrames_ = 0;
};
