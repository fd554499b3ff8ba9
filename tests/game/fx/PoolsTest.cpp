// The pools: first free record by index, a full pool dropping spawns without drawing random
// numbers, reset, and the random numbers each spawn draws in its order.
#include "game/app/GameRandom.h"
#include "tests/game/fx/FxFixture.h"

#include <cmath>

namespace {

using PoolTest = FxFixture;

TEST_F(PoolTest, SpawnsTakeTheFirstFreeRecordByIndex) {
    for (int i = 0; i < 5; ++i) fx().spawnParticle(10.0f * static_cast<float>(i), 0, 3);
    // A life of zero is what marks a record free, so this opens a hole at index 2 among the five
    // used. The next spawn fills the hole, and the one after it goes to index 5.
    fx().particles[2].life = 0;
    fx().spawnParticle(99, 0, 4);
    EXPECT_EQ(fx().particles[2].kind, 4);
    EXPECT_EQ(fx().particles[2].x, 99);
    fx().spawnParticle(77, 0, 4);
    EXPECT_EQ(fx().particles[5].x, 77);
    EXPECT_EQ(alive(fx().particles), 6);
}

TEST_F(PoolTest, AFullPoolDropsTheSpawnAndDrawsNoRandomNumber) {
    // These counts fill each pool exactly. The fillers use kind 3 and type 1, so a later spawn of
    // kind 4 or type 2 that overwrote one would show.
    for (int i = 0; i < 400; ++i) fx().spawnParticle(1, 1, 3);
    for (int i = 0; i < 300; ++i) fx().spawnEnemyShot(1, 1, 0, 1, 1);
    for (int i = 0; i < 400; ++i) fx().spawnSpark(1, 1, 0, 0);
    // Copies of the whole pools, not references, so they keep the state from before the dropped
    // spawns.
    const auto particles = fx().particles;
    const auto sparks = fx().sparks;
    seedGameRandom(5);
    // The first number after seed 5. Seeding again and getting the same number after the three
    // spawns proves that none of them drew one.
    const int next = gameRandom();
    seedGameRandom(5);
    fx().spawnParticle(500, 500, 4);
    fx().spawnSpark(500, 500, 0, 0);
    fx().spawnEnemyShot(500, 500, 0, 0, 2);
    EXPECT_EQ(gameRandom(), next);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_EQ(fx().particles[i].x, particles[i].x);
        EXPECT_EQ(fx().particles[i].kind, 3);
        EXPECT_EQ(fx().sparks[i].x, sparks[i].x);
    }
    for (const EnemyShot& shot : fx().enemyShots) EXPECT_EQ(shot.type, 1);
}

TEST_F(PoolTest, ResetKillsEveryRecordAndTheNextParticleStepCountsNothing) {
    fx().spawnParticle(100, 100, 0);
    fx().spawnSpark(100, 100, 0, 0);
    fx().spawnFlash(100, 100, 0, 10);
    fx().spawnEnemyShot(100, 100, 0, 1, 1);
    fx().spawnPraise(100, 100);
    AlienRecord visitor{};
    visitor.x = 100;
    fx().dropBonus(&visitor);
    fx().spawnWorm();
    fx().updateParticles();
    // Only one particle is spawned directly, so a count above 1 means that other spawns above add
    // particles of their own.
    EXPECT_GT(fx().liveCount, 1);
    EXPECT_FALSE(fx().particlesAllDead());

    fx().reset();
    EXPECT_TRUE(fx().particlesAllDead());
    EXPECT_EQ(alive(fx().sparks) + alive(fx().flashes) + alive(fx().enemyShots) +
                  alive(fx().praiseWords) + alive(fx().bonuses),
              0);
    EXPECT_TRUE(std::ranges::none_of(fx().worms, [](const Worm& w) { return w.active; }));
    // The live count is recomputed by the step, so it is checked after one and not straight after
    // the reset.
    fx().updateParticles();
    EXPECT_EQ(fx().liveCount, 0);
}

TEST_F(PoolTest, AParticleDrawsItsRandomNumbersInOrder) {
    seedGameRandom(11);
    // Declarators in one declaration are evaluated left to right, so these names match the order
    // of the draws. Reordering the draws in the spawn would change every later random result for a
    // given seed.
    const int vx = gameRandom(), vy = gameRandom(), decay = gameRandom(), angle = gameRandom();
    seedGameRandom(11);
    fx().spawnParticle(120, 80, 9);
    const Particle& p = fx().particles[0];
    EXPECT_EQ(p.kind, 9);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 80);
    EXPECT_FLOAT_EQ(p.fadeStep, 0.1f);
    // The remainder 0 gives -2.5 and 99 gives 2.45, so the range is not quite symmetric.
    EXPECT_FLOAT_EQ(p.vx, static_cast<float>(vx % 100 - 50) / 20);
    EXPECT_FLOAT_EQ(p.vy, static_cast<float>(vy % 100 - 50) / 20);
    // Runs from 0.015 to 199 / 10000 + 0.015 = 0.0349.
    EXPECT_FLOAT_EQ(p.decay, static_cast<float>(decay % 200) / 10000 + 0.015f);
    EXPECT_EQ(p.angle, static_cast<float>(angle % 360));
    EXPECT_EQ(p.zoom, 1);
    EXPECT_EQ(p.life, 1);
}

TEST_F(PoolTest, ParticleVelocitiesAndDecayStayInTheirRanges) {
    // Each start value lies beyond the opposite end of its range, so the first particle replaces
    // it.
    float lowV = 10, highV = -10, lowDecay = 1, highDecay = 0;
    for (int round = 0; round < 10; ++round) {
        fx().reset();
        // Fills the whole pool, so the loop below reads only fresh records. Ten rounds give 8000
        // velocities over 100 possible values, enough to meet both ends.
        for (int i = 0; i < 400; ++i) fx().spawnParticle(0, 0, 3);
        for (const Particle& p : fx().particles) {
            lowV = std::min({lowV, p.vx, p.vy});
            highV = std::max({highV, p.vx, p.vy});
            lowDecay = std::min(lowDecay, p.decay);
            highDecay = std::max(highDecay, p.decay);
        }
    }
    EXPECT_FLOAT_EQ(lowV, -2.5f);
    EXPECT_FLOAT_EQ(highV, 2.45f);
    EXPECT_FLOAT_EQ(lowDecay, 0.015f);
    EXPECT_FLOAT_EQ(highDecay, 0.0349f);
}

TEST_F(PoolTest, SparksLandFromThreeBeforeToTwoPastTheirPoint) {
    float low = 0, high = 0;
    for (int i = 0; i < 400; ++i) {
        fx().spawnSpark(200, 300, 55, -8);
        // No step runs between spawns, so none dies and spawn i sits in record i.
        const Spark& spark = fx().sparks[i];
        EXPECT_FLOAT_EQ(spark.life, 0.6f);
        low = std::min({low, spark.x - 200, spark.y - 300});
        high = std::max({high, spark.x - 200, spark.y - 300});
    }
    EXPECT_EQ(low, -3);
    EXPECT_EQ(high, 2);
}

TEST_F(PoolTest, FlashesSitAtTheMuzzleOfTheirGun) {
    struct Case {
        int type;
        float angle;
        float dx;
        float dy;
    };
    // The offset circles a pivot that depends on the type. Type 10 turns at radius 27 about (20,
    // 19): angle 0 gives (20, 46) and angle 90 gives (47, 19). Type 16 turns at radius 20 about
    // (12, 25), so -90 gives (-8, 25). Type 3 has no muzzle offset and stays at the given point.
    const Case cases[] = {
        {10, 0, 20, 46},   {12, 0, 15, 51},   {16, 0, 12, 45}, {10, 90, 47, 19},
        {12, 180, 15, -3}, {16, -90, -8, 25}, {3, 45, 0, 0},
    };
    for (const Case& c : cases) {
        fx().reset();
        fx().spawnFlash(300, 200, c.angle, c.type);
        const Flash& flash = fx().flashes[0];
        EXPECT_NEAR(flash.x, 300 + c.dx, 1e-3) << "type " << c.type << " at " << c.angle;
        EXPECT_NEAR(flash.y, 200 + c.dy, 1e-3) << "type " << c.type << " at " << c.angle;
        EXPECT_FLOAT_EQ(flash.life, 0.8f);
        EXPECT_EQ(flash.angle, c.angle);
    }
}

TEST_F(PoolTest, EnemyShotsStartStillAndTakeTheirDamageFromTheirType) {
    fx().spawnEnemyShot(10, 20, 1.5f, -2, 12);
    const EnemyShot& shot = fx().enemyShots[0];
    EXPECT_EQ(shot.x, 10);
    EXPECT_EQ(shot.y, 20);
    EXPECT_EQ(shot.vx, 1.5f);
    EXPECT_EQ(shot.vy, -2);
    EXPECT_EQ(shot.life, 1);
    EXPECT_EQ(shot.angle, 0);
    EXPECT_EQ(shot.timer, 0);
    // Indexed by shot type; the values that differ from 2.5 are at 5, 6, 9, 10, 12 and 14.
    const float damage[] = {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 5,    6,  2.5f,
                            2.5f, 7.5f, 7.5f, 2.5f, 15,   2.5f, 10, 2.5f};
    for (int type = 0; type < 16; ++type) {
        fx().reset();
        fx().spawnEnemyShot(0, 0, 0, 0, type);
        EXPECT_EQ(fx().enemyShots[0].damage, damage[type]) << "type " << type;
    }
}

TEST_F(PoolTest, KillingEveryEnemyShotLeavesTheOtherPools) {
    // Fills the pool to its last record, so a kill that stopped early would leave a shot alive.
    for (int i = 0; i < 300; ++i) fx().spawnEnemyShot(1, 1, 0, 1, 1);
    fx().spawnParticle(1, 1, 0);
    fx().killAllEnemyShots();
    EXPECT_EQ(alive(fx().enemyShots), 0);
    EXPECT_EQ(alive(fx().particles), 1);
}

} // namespace
