#pragma once
// The records of the effects manager's pools. A record is free while its life is 0 or less
// (worms: while not active).
#include <cstdint>

struct EnemyShot {
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    float life = 0;
    // Degrees or radians, by type.
    float angle = 0;
    std::int32_t type = 0;
    float timer = 0;
    // Energy taken from the ship on a hit.
    float damage = 0;
};

struct PraiseWord {
    float x = 0;
    float y = 0;
    float life = 0;
    std::int32_t wordIndex = 0;
};

struct Bonus {
    float life = 0;
    std::int32_t type = 0;
    float x = 0;
    float y = 0;
};

struct Spark {
    float x = 0;
    float y = 0;
    float life = 0;
};

struct Particle {
    float x = 0;
    float y = 0;
    float fadeStep = 0;
    float vx = 0;
    float vy = 0;
    float life = 0;
    float angle = 0; // degrees
    float zoom = 0;
    float decay = 0;
    std::int32_t kind = 0;
};

struct Flash {
    float x = 0;
    float y = 0;
    float life = 0;
    float angle = 0; // degrees
    std::int32_t type = 0;
};

struct CurvePoint {
    float x = 0;
    float y = 0;
};

inline constexpr int kWormSegments = 150;

struct Worm {
    bool active = false;
    float mouthTimer = 0;
    float length = 0;
    // Curve parameters of the rear and front ends.
    float tailT = 0;
    float headT = 0;
    float phase = 0;
    float wobbleStep = 0;
    // Start, control and end of the curve the worm swims along.
    CurvePoint p0;
    CurvePoint p1;
    CurvePoint p2;
    float lastSegment = 0;
    float segmentX[kWormSegments] = {};
    float segmentY[kWormSegments] = {};
    float segmentAngle[kWormSegments] = {};
};
