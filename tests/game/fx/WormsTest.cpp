// Worms: spawning into free slots only, aiming at the ship on dry ground, swimming down and
// out, laying eggs where they show, spitting while the mouth is open, and the spit odds for
// every fire divisor a level list can give.
#include "game/app/GameRandom.h"
#include "game/app/SoundState.h"
#include "tests/game/fx/FxFixture.h"

namespace {

using WormTest = FxFixture;

int liveShotsOfType(const FxManager& fx, int type) {
    return static_cast<int>(std::ranges::count_if(
        fx.enemyShots, [type](const EnemyShot& s) { return s.life > 0 && s.type == type; }));
}

TEST_F(WormTest, WormsSpawnIntoFreeSlotsOnly) {
    for (int i = 0; i < 5; ++i) fx().spawnWorm();
    EXPECT_TRUE(std::ranges::all_of(fx().worms, [](const Worm& w) { return w.active; }));
    const Worm before = fx().worms[0];
    seedGameRandom(4);
    const int next = gameRandom();
    seedGameRandom(4);
    fx().spawnWorm();
    EXPECT_EQ(gameRandom(), next);
    EXPECT_EQ(fx().worms[0].p0.x, before.p0.x);

    fx().worms[3].active = false;
    fx().spawnWorm();
    EXPECT_TRUE(fx().worms[3].active);
}

TEST_F(WormTest, AWormOnDryGroundHeadsForTheShip) {
    seedGameRandom(8);
    const int length = gameRandom() % 10, wobble = gameRandom() % 25, startX = gameRandom() % 800;
    const int bend = gameRandom() % 300;
    seedGameRandom(8);
    ship().x = 333;
    fx().spawnWorm();
    const Worm& worm = fx().worms[0];
    EXPECT_FLOAT_EQ(worm.length, static_cast<float>(length) / 100 + 0.35f);
    EXPECT_FLOAT_EQ(worm.wobbleStep, static_cast<float>(wobble) / 100 + 0.1f);
    EXPECT_EQ(worm.p0.x, static_cast<float>(startX));
    EXPECT_EQ(worm.p0.y, -400);
    const float controlX = static_cast<float>(startX + bend - 150);
    if (controlX > 20 && controlX < 800) {
        EXPECT_EQ(worm.p1.x, controlX);
    }
    EXPECT_EQ(worm.p1.y, 150);
    EXPECT_EQ(worm.p2.x, 333);
    EXPECT_EQ(worm.p2.y, 620);
    EXPECT_EQ(worm.tailT, 0);
    EXPECT_EQ(worm.mouthTimer, 0);
}

TEST_F(WormTest, CurveEndsAreKeptOnThePlayfield) {
    for (const float shipX : {5.0f, 20.0f, 800.0f, 850.0f}) {
        fx().reset();
        ship().x = shipX;
        fx().spawnWorm();
        const Worm& worm = fx().worms[0];
        EXPECT_GT(worm.p2.x, 20) << shipX;
        EXPECT_LT(worm.p2.x, 800) << shipX;
    }
    for (int i = 0; i < 200; ++i) {
        fx().reset();
        fx().spawnWorm();
        EXPECT_GT(fx().worms[0].p1.x, 20);
        EXPECT_LT(fx().worms[0].p1.x, 800);
    }
}

TEST_F(WormTest, UnderWaterAWormEndsAtRandom) {
    ship().waterOverlay = true;
    ship().x = 333;
    int atShip = 0;
    for (int i = 0; i < 20; ++i) {
        fx().reset();
        fx().spawnWorm();
        if (fx().worms[0].p2.x == 333) ++atShip;
    }
    EXPECT_LT(atShip, 3);
}

TEST_F(WormTest, AWormSwimsDownAndLeavesWithinTwoHundredFiftyFrames) {
    fx().spawnWorm();
    const Worm& worm = fx().worms[0];
    int frames = 0;
    float lowest = -1000;
    while (worm.active && frames < 400) {
        fx().updateParticles();
        // Counted in every frame it starts, the last one too.
        EXPECT_EQ(fx().liveCount, 1);
        if (worm.active) {
            const int last = static_cast<int>(worm.lastSegment);
            // The front (mouth) end is furthest down the curve, the rear end highest up.
            EXPECT_GE(worm.segmentY[last], worm.segmentY[0]);
            lowest = std::max(lowest, worm.segmentY[last]);
        }
        ++frames;
    }
    EXPECT_FALSE(worm.active);
    EXPECT_LE(frames, 250);
    EXPECT_GT(frames, 150);
    EXPECT_GT(lowest, 550);
}

TEST_F(WormTest, UnderWaterTheParticleStepLeavesTheWormsToTheBackground) {
    ship().waterOverlay = true;
    fx().spawnWorm();
    fx().updateParticles();
    EXPECT_EQ(fx().worms[0].tailT, 0);
    fx().updateWorm(0);
    EXPECT_FLOAT_EQ(fx().worms[0].tailT, 0.004f);
    EXPECT_EQ(liveShotsOfType(fx(), 8), 0);
    fx().updateWorm(-1);
    fx().updateWorm(5);
}

TEST_F(WormTest, OnDryGroundAWormLaysSixEggsWhereItShowsOncePerEggSound) {
    ASSERT_NE(sounds.oeuf, nullptr);
    game.enemyFireDivisor = 100000; // no spitting
    ship().x = 400;
    fx().spawnWorm();
    Worm& worm = fx().worms[0];
    int frames = 0;
    while (liveShotsOfType(fx(), 8) == 0 && frames < 250) {
        fx().updateParticles();
        ++frames;
    }
    ASSERT_EQ(liveShotsOfType(fx(), 8), 6);
    EXPECT_LT(worm.segmentY[0], 450);
    for (const EnemyShot& egg : fx().enemyShots) {
        if (egg.life <= 0) continue;
        EXPECT_GE(egg.x, worm.segmentX[0]);
        EXPECT_LT(egg.x, worm.segmentX[0] + 30);
        EXPECT_GE(egg.y, worm.segmentY[0]);
        EXPECT_LT(egg.y, worm.segmentY[0] + 30);
    }
    // The sound still plays: no more eggs meanwhile.
    fx().updateParticles();
    EXPECT_EQ(liveShotsOfType(fx(), 8), 6);
}

// enemyFireDivisor / 10 is the modulus; 1 never meets the test "is 1", and below 1 the worm
// spits like the aliens at their floor of 100 (one in ten).
TEST_F(WormTest, SpitOddsForEveryFireDivisor) {
    struct Case {
        int divisor;
        int lowest;
        int highest;
    };
    const Case cases[] = {{-150, 40, 160}, {0, 40, 160},   {9, 40, 160}, {10, 0, 0},
                          {20, 400, 600},  {100, 40, 160}, {1000, 0, 20}};
    for (const Case& c : cases) {
        game.enemyFireDivisor = c.divisor;
        int spits = 0;
        // Twenty worms' first 50 frames each: 1000 open-mouthed frames.
        for (int w = 0; w < 20; ++w) {
            fx().reset();
            ship().waterOverlay = true; // no eggs
            fx().spawnWorm();
            for (int frame = 0; frame < 50; ++frame) fx().updateWorm(0);
            spits += liveShotsOfType(fx(), 2);
        }
        EXPECT_GE(spits, c.lowest) << "divisor " << c.divisor;
        EXPECT_LE(spits, c.highest) << "divisor " << c.divisor;
    }
}

TEST_F(WormTest, ASpitFliesDownFromTheMouth) {
    game.enemyFireDivisor = 20;
    ship().waterOverlay = true;
    fx().spawnWorm();
    Worm& worm = fx().worms[0];
    int frames = 0;
    while (liveShotsOfType(fx(), 2) == 0 && frames < 50) {
        fx().updateWorm(0);
        ++frames;
    }
    ASSERT_EQ(liveShotsOfType(fx(), 2), 1);
    const EnemyShot& spit = fx().enemyShots[0];
    const int last = static_cast<int>(worm.lastSegment);
    EXPECT_EQ(spit.x, worm.segmentX[last] + 20);
    EXPECT_EQ(spit.y, worm.segmentY[last] + 30);
    EXPECT_EQ(spit.vy, 2.2f);
    EXPECT_GE(spit.vx, -50 / 22.0f);
    EXPECT_LE(spit.vx, 49 / 22.0f);

    // After its first 50 frames the mouth is shut and the worm no longer spits.
    fx().reset();
    fx().spawnWorm();
    fx().worms[0].mouthTimer = 200;
    for (int i = 0; i < 40; ++i) fx().updateWorm(0);
    EXPECT_EQ(liveShotsOfType(fx(), 2), 0);
}

TEST_F(WormTest, AWormWithoutASpriteSheetStillSwims) {
    fx().spriteSheet = nullptr;
    fx().spawnWorm();
    for (int i = 0; i < 300; ++i) fx().updateParticles();
    EXPECT_FALSE(fx().worms[0].active);
}

} // namespace
