// Explosion and debris particles: one row per kind fixes how a particle ages, moves, turns,
// grows, fades and which sprite it shows.
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxSupport.h"
#include "game/ship/PlayerShip.h"

#include <cmath>
#include <iterator>

namespace {

enum class Ageing : unsigned char {
    // life += lifeStep
    steady,
    // life -= lifeStep x the particle's own decay
    decay,
    // kind 1: grows by fadeStep, then fades once past half
    pulse,
    // never drawn: gone at once
    none,
};

enum class Facing : unsigned char {
    // drawn at angle 0 whatever the record holds
    upright,
    // drawn at the angle the record accumulates
    spun,
    // angle = 360 x life
    lifeTurns,
};

struct ParticleKind {
    Ageing ageing;
    float lifeStep;
    // x += vx x moveX; y += vy x moveY, or y -= |vy| x moveY when rising; then vy += fall.
    float moveX;
    float moveY;
    bool rises;
    float fall;
    Facing facing;
    float spin;
    // Stored zoom grows by zoomGrowth; drawn zoom = zoomPerLife x life + zoomBase + zoomStored
    // x the stored zoom.
    float zoomGrowth;
    float zoomPerLife;
    float zoomBase;
    float zoomStored;
    // Opacity = life / opacityDivisor.
    float opacityDivisor;
    SpriteRect sprite;
};

constexpr Ageing kSteady = Ageing::steady;
constexpr Ageing kDecay = Ageing::decay;
constexpr Facing kUpright = Facing::upright;
constexpr Facing kSpun = Facing::spun;
constexpr float kThird = 1.0f / 3;
constexpr float kTwoThirds = 1 / 1.5f;

// clang-format off
constexpr ParticleKind kParticleKinds[] = {
    // ageing       step    moveX  moveY  rises  fall   facing  spin  grow   perLife base stored opac  source rectangle
    {kSteady,       -0.02f, 1,     1,     false, -0.01f, kUpright, 0, 0,     1,     0,    1,    1,    {60, 374, 69, 383}},   // 0 debris
    {Ageing::pulse, 0,      0,     0,     false, 0,     kSpun,   4,    0.2f,  0,     0,    1,    2,    {16, 359, 50, 392}},   // 1 spinning glow
    {Ageing::none,  0,      0,     0,     false, 0,     kUpright, 0,   0,     0,     0,    0,    1,    {0, 0, 0, 0}},         // 2
    {kDecay,        1,      1,     1,     false, 0,     kUpright, 0,   0,     0,     1,    0,    1,    {72, 376, 78, 383}},   // 3 spark
    {kDecay,        1,      1,     1,     false, 0,     kSpun,   8,    0,     1,     1,    0,    1,    {18, 267, 44, 291}},   // 4 fire puff
    {kDecay,        2,      1,     1,     false, 0,     kUpright, 0,   0,     0,     1,    0,    1,    {97, 254, 105, 262}},  // 5 small spark
    {kSteady,       -0.018f, 1,    1,     false, 0,     kSpun,   8,    0,     12,    1,    0,    8,    {18, 267, 44, 291}},   // 6 smoke cloud
    {kSteady,       -0.02f, 1,     1,     false, 0.1f,  kUpright, 8,   0,     0,     1,    0,    1,    {25, 405, 28, 408}},   // 7 dot
    {kSteady,       -0.021f, 1,    1,     false, 0,     kSpun,   12,   0,     28,    2,    0,    1,    {92, 213, 99, 220}},   // 8 star
    {kSteady,       -0.026f, 0.5f, 0.5f,  false, 0,     kSpun,   6,    0,     1,     1,    0,    1,    {17, 128, 36, 148}},   // 9 fireball
    {kSteady,       -0.046f, 1.5f, 0.5f,  false, 0,     kSpun,   6,    0,     1,     1,    0,    1,    {21, 5, 32, 21}},      // 10 flame tongue
    {kSteady,       -0.06f, 1,     1,     false, 0.1f,  kUpright, 0,   0,     0,     1,    0,    1,    {99, 256, 102, 259}},  // 11 tiny spark
    {kSteady,       -0.05f, 0,     0,     false, 0,     kUpright, 0,   0.05f, 0,     0,    1,    1.2f, {110, 134, 143, 196}}, // 12 tall glow
    {kDecay,        1,      1,     1,     false, 0,     Facing::lifeTurns, 0, 0, 1,  0,    1,    1,    {108, 376, 125, 394}}, // 13 shard
    {kSteady,       -0.046f, 0,    0,     false, 0,     kSpun,   7,    0,     -3,    6,    0,    1,    {116, 448, 155, 487}}, // 14 shock ring
    {kDecay,        2,      kThird, kThird, false, 0,   kUpright, 0,   0,     0,     1,    0,    1,    {152, 224, 155, 227}}, // 15 egg-shell bit
    {kSteady,       -0.05f, 0,     0,     false, 0,     kSpun,   -5,   0.2f,  0,     0,    1,    2,    {174, 204, 213, 245}}, // 16 ring
    {kSteady,       -0.05f, 0,     0,     false, 0,     kSpun,   5,    0.253f, 0,    0,    1,    2,    {117, 78, 156, 118}},  // 17 ring flash
    {kSteady,       -0.05f, 0,     0,     false, 0,     kUpright, 0,   0.5f,  0,     0,    1,    1.5f, {211, 340, 354, 480}}, // 18 teleport ring
    {kSteady,       -0.036f, kTwoThirds, 1, true, 0,    kSpun,   6,    0,     1,     1,    0,    2,    {18, 267, 44, 291}},   // 19 rising smoke
    {kSteady,       -0.046f, kTwoThirds, 1, true, 0,    kSpun,   6,    0,     1,     1,    0,    1,    {21, 5, 32, 21}},      // 20 rising flame
    {kSteady,       -0.01f, 0.5f,  0.5f,  false, 0,     kSpun,   6,    0,     1,     1,    0,    1,    {17, 128, 36, 148}},   // 21 slow fireball
    {kSteady,       -0.008f, 1,    1,     false, 0,     kSpun,   8,    0,     4,     1,    0,    1,    {18, 267, 44, 291}},   // 22 big smoke
    {kSteady,       -0.01f, 0.5f,  0.5f,  false, 0,     kSpun,   6,    0,     4,     1,    0,    1,    {17, 128, 36, 148}},   // 23 big fireball
};
// clang-format on
constexpr int kKindCount = static_cast<int>(std::size(kParticleKinds));

void age(Particle& particle, const ParticleKind& kind) {
    switch (kind.ageing) {
    case Ageing::steady:
        particle.life += kind.lifeStep;
        break;
    case Ageing::decay:
        particle.life -= kind.lifeStep * particle.decay;
        break;
    case Ageing::pulse:
        particle.life += particle.fadeStep;
        if (particle.life > 0.5f) particle.fadeStep = -0.1f;
        break;
    case Ageing::none:
        particle.life = 0;
        break;
    }
}

void move(Particle& particle, const ParticleKind& kind) {
    particle.x += particle.vx * kind.moveX;
    if (kind.rises) {
        particle.y -= std::fabs(particle.vy) * kind.moveY;
    } else {
        particle.y += particle.vy * kind.moveY;
    }
    particle.vy += kind.fall;
}

float turn(Particle& particle, const ParticleKind& kind) {
    particle.angle += kind.spin;
    switch (kind.facing) {
    case Facing::upright:
        return 0;
    case Facing::lifeTurns:
        particle.angle = 360 * particle.life;
        return particle.angle;
    case Facing::spun:
        break;
    }
    return particle.angle;
}

float grow(Particle& particle, const ParticleKind& kind) {
    particle.zoom += kind.zoomGrowth;
    return kind.zoomPerLife * particle.life + kind.zoomBase + kind.zoomStored * particle.zoom;
}

} // namespace

void FxManager::updateParticles() {
    updateBonuses();
    liveCount = 0;
    for (Particle& particle : particles) {
        if (particle.life <= 0) continue;
        liveCount += 1;
        const bool known = particle.kind >= 0 && particle.kind < kKindCount;
        if (!known) {
            particle.life = 0;
            continue;
        }
        const ParticleKind& kind = kParticleKinds[particle.kind];
        age(particle, kind);
        if (kind.ageing == Ageing::none) continue;
        move(particle, kind);
        const float angle = turn(particle, kind);
        const float zoom = grow(particle, kind);
        drawSprite(spriteSheet, kind.sprite, particle.x, particle.y, angle, zoom,
                   particle.life / kind.opacityDivisor);
    }
    if (game.ship && game.ship->waterOverlay) return;
    for (int i = 0; i < static_cast<int>(worms.size()); ++i) updateWorm(i);
}
