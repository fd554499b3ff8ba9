#pragma once
// The records the ship keeps in its pools: shots, lightning arcs, and the weapon table's rows.
#include <cstdint>

struct AlienRecord;

// One player projectile. Its hit box is as large as its sprite.
struct ShotRecord {
    bool active = false;
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    // Bullets: frames of contact with aliens the shot survives.
    float hitsLeft = 0;
    // Life taken from an alien per hit.
    float damage = 0;
    float height = 0;
    float width = 0;
    // Sprite rectangle in the weapons picture.
    float srcX1 = 0;
    float srcY1 = 0;
    float srcX2 = 0;
    float srcY2 = 0;
    // Fireballs: the vertical speed they accelerate to.
    float targetVy = 0;
    // Laser beams: the beam still grows out of the ship's guns.
    bool attached = false;
};

// One lightning arc of the strongest weapon.
struct ArcRecord {
    bool active = false;
    // End point while the arc has no target.
    double endX = 0;
    double endY = 0;
    // The wandering point the arc bends towards.
    double wanderX = 0;
    double wanderY = 0;
    // Bend phase in radians, 0 up to 6.28.
    double phase = 0;
    // 0..1: how much of the curve is drawn; 1 means the arc touches its target.
    double charge = 0;
    double phaseSpeed = 0;
    AlienRecord* target = nullptr;
};

// A row of the weapon table: from its threshold up to the next row's, in bar units
// (energy x 8).
struct WeaponStep {
    float threshold;
    std::uint8_t kind;
    std::uint8_t level;
    std::int32_t shotLimit;
};

// An inclusive rectangle: boxes that only touch overlap.
struct Box {
    float left;
    float top;
    float right;
    float bottom;
};
