/*
 * Checks what drawing an alien leaves behind: trail sparks and flashes, smoke, the weight added to
 * the alive count, and the angle it faces. Most tests put a free alien into a chosen state, move
 * it with step(), and count the live entries in the effect lists or read the alien's record. The
 * trail and smoke timers and the alive count belong to the waves and not to one alien, so they are
 * set back to zero before each case.
 */
#include "game/ship/PlayerShip.h"
#include "tests/game/level/AlienScenario.h"

#include <algorithm>
#include <tuple>

namespace {

using AlienDrawingTest = AlienScenario;

int liveSparks(const FxManager& fx) {
    return static_cast<int>(std::count_if(fx.sparks.begin(), fx.sparks.end(),
                                          [](const Spark& s) { return s.life > 0; }));
}

int liveFlashes(const FxManager& fx, int type) {
    return static_cast<int>(
        std::count_if(fx.flashes.begin(), fx.flashes.end(),
                      [type](const Flash& f) { return f.life > 0 && f.type == type; }));
}

int liveParticles(const FxManager& fx) {
    return static_cast<int>(std::count_if(fx.particles.begin(), fx.particles.end(),
                                          [](const Particle& p) { return p.life > 0; }));
}

TEST_F(AlienDrawingTest, TrailsByKindAndState) {
    struct Case {
        int kind;
        int state;
        int sparks;
        int flashType;
        int flashes;
    };
    // Nine trail steps each.
    for (const Case c :
         {Case{4, kOnLayerPath, 3, 0, 0}, Case{14, kOnLayerPath, 3, 0, 0},
          Case{15, kOnLayerPath, 3, 0, 0}, Case{4, kDiving, 0, 0, 0}, Case{10, kDiving, 0, 10, 9},
          Case{10, kInFormation, 0, 10, 0}, Case{12, kReturning, 0, 12, 9},
          Case{21, kOnLayerPath, 0, 12, 9}, Case{16, kOwnBehaviour, 0, 16, 9},
          Case{11, kDiving, 0, 0, 0}, Case{150, kDiving, 0, 0, 0}}) {
        rig.fx().reset();
        waves.trailTimer = 0;
        AlienRecord& alien = freeAlien(0, c.kind, 300, 100);
        alien.moveState = c.state;
        // Sparks come on every third step, so nine steps leave 3; the flashes come on every step
        // and leave 9.
        for (int i = 0; i < 9; ++i) trailStep(alien, 90);
        EXPECT_EQ(liveSparks(rig.fx()), c.sparks) << c.kind << " in " << c.state;
        EXPECT_EQ(liveFlashes(rig.fx(), c.flashType), c.flashes) << c.kind << " in " << c.state;
    }
}

TEST_F(AlienDrawingTest, TheBigAliensCountFiftyEachTimeTheyAreDrawn) {
    for (const auto& [kind, weight] : {std::pair{8, 50}, std::pair{9, 50}, std::pair{22, 50},
                                       std::pair{16, 0}, std::pair{4, 0}}) {
        AlienRecord& alien = freeAlien(0, kind, 300, 100);
        alien.moveState = kDiving; // on a path that is not loaded: the dive ends at once
        alien.pathPos = 2;
        // Drawing adds to this count, so without the reset each kind would also show the weight of
        // those before it.
        waves.aliveCount = 0;
        step(alien);
        EXPECT_EQ(waves.aliveCount, weight) << kind;
    }
}

TEST_F(AlienDrawingTest, DamagedBigAliensSmoke) {
    struct Case {
        int kind;
        float life;
        int puffsIn40Frames;
    };
    // Below its limit a big alien puffs every life / share + 1 frames: 2 puffs at a time for
    // the spinner and the heavy one, 4 for the largest.
    for (const Case c : {Case{8, 300, 0}, Case{8, 160, 2 * (40 / 3)}, Case{9, 90, 2 * (40 / 2)},
                         Case{9, 400, 0}, Case{22, 500, 0}, Case{22, 300, 4 * (40 / 4)}}) {
        rig.fx().reset();
        waves.smokeTimer = 0;
        AlienRecord& alien = freeAlien(0, c.kind, 300, 100);
        alien.life = c.life;
        alien.moveState = kReturning;
        alien.stateTime = 100;
        alien.heading = 0; // turning: no behaviour of its own meanwhile
        alien.sweep = 0;
        for (int i = 0; i < 40; ++i) {
            step(alien);
            // State and heading are set again after every step, so the alien never finishes its
            // turn and does nothing but smoke for all 40 frames.
            alien.moveState = kReturning;
            alien.heading = 0;
        }
        EXPECT_EQ(liveParticles(rig.fx()), c.puffsIn40Frames) << c.kind << " at " << c.life;
    }
}

TEST_F(AlienDrawingTest, AimersAreDrawnFacingTheShip) {
    rig.ship().x = 400;
    rig.ship().y = 486;
    // 0 points up and angles grow to the left: 90 faces a ship on the left, 270 one on the right.
    // For a ship straight above the angle comes out as 360 and not 0, and the check does not treat
    // the two as equal.
    for (const auto& [x, y, angle] :
         {std::tuple{400.0f, 100.0f, 180.0f}, std::tuple{700.0f, 486.0f, 90.0f},
          std::tuple{100.0f, 486.0f, 270.0f}, std::tuple{400.0f, 700.0f, 360.0f}}) {
        AlienRecord& alien = freeAlien(0, 3, x, y);
        alien.moveState = 99; // no movement of its own
        step(alien);
        EXPECT_NEAR(alien.drawAngle, angle, 1.5f) << x << ", " << y;
    }
}

} // namespace
