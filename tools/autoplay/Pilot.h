#pragma once
// A player made of rules: each frame it looks at the ship, the aliens, the enemy projectiles
// and the bonuses, and answers with what a person could do with a mouse and two keys.
#include "engine/platform/TestSeams.h"

class Pilot {
public:
    // What the devices report for the next frame.
    void decide(platform::seams::ScriptedInput& input);

private:
    // Where the ship should head for, over the playfield's width.
    float chooseX(float shipX, float shipY, float reach) const;
    // Whether a projectile or a laser meets the ship within a few frames where it is.
    bool hitImminent(float shipX, float shipY) const;

    bool fireDown_ = false;
};
