#pragma once
// A player made of rules: each frame it looks at the ship, the aliens, the enemy projectiles
// and the bonuses, and answers with what a person could do with a mouse and two keys.
#include "engine/platform/TestSeams.h"
#include "game/level/LevelRecords.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

// What the pilot has made of one enemy projectile record.
struct ShotSighting {
    // Frames the projectile has been alive, as far as the pilot has watched it.
    int age = 0;
    // The age from which the pilot has it in mind.
    int noticedAt = 0;
    // Lost in the crowd: it comes to mind only once it is close.
    bool late = false;
    // Where it was: a record that jumps holds a new projectile.
    float x = 0;
    float y = 0;
};

// Where an alien was in the last frame, and how far it moved since.
struct AlienSighting {
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    bool seen = false;
};

using ShotSightings = std::array<ShotSighting, 300>;
using AlienSightings = std::array<AlienSighting, (kMaxLayers + 1) * kAliensPerLayer>;

class Pilot {
public:
    // The pilot's own chances (its reactions) come from the seed; the game's random
    // numbers are left alone.
    explicit Pilot(std::uint32_t seed) : reactions_(seed) {}

    // What the devices report for the next frame.
    void decide(platform::seams::ScriptedInput& input);

private:
    void watchShots(float shipY);
    void watchAliens();
    // Where the ship should head for, over the playfield's width.
    float chooseX(float shipX, float shipY) const;
    // Whether a projectile or a body the pilot has noticed meets the ship within a few frames.
    bool hitImminent(float shipX, float shipY) const;
    // Whether the pilot has the projectile in record i in mind.
    bool inMind(std::size_t i, float shipY) const;
    float chance();

    std::minstd_rand reactions_;
    ShotSightings shots_{};
    // The records of the projectiles in mind this frame.
    std::vector<std::size_t> inMind_;
    AlienSightings aliens_{};
    // Frames into the current press-and-release of the fire button.
    int fireBeat_ = 0;
    // Frames the shield key stays held once the pilot has reacted.
    int shieldFrames_ = 0;
};
