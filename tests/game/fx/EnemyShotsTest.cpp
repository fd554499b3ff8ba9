// Enemy projectiles: hit boxes and damage by type, the shield, the twin, the types' own
// motion, culling, eggs that hatch or wait, and spores that seek the ship.
#include "engine/system/Paths.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "tests/game/fx/FxFixture.h"

#include <cmath>

namespace {

using EnemyShotTest = FxFixture;

// One type's box and the energy a hit costs. The box starts o + 1 pixels right of and below the
// shot's position and reaches w by h further: type 12 at (430, 450) covers (435, 455) to (470,
// 492).
struct HitBox {
    int type;
    float w;
    float h;
    float o;
    float damage;
};

// Types 11 and 13 have no row because they do not hit at all; the test after this one covers them.
const HitBox kHitBoxes[] = {
    {1, 11, 11, 0, 2.5f}, {2, 6, 7, 0, 2.5f},    {3, 22, 22, 0, 2.5f}, {4, 15, 14, 0, 2.5f},
    {5, 14, 16, 0, 5},    {6, 9, 20, 0, 6},      {7, 6, 7, 0, 2.5f},   {8, 15, 24, 0, 2.5f},
    {9, 13, 13, 0, 7.5f}, {10, 15, 15, 0, 7.5f}, {12, 35, 37, 4, 15},  {14, 15, 18, 2, 10},
};

// The ship's box is (410, 440)-(436, 490) at (400, 430). A still shot placed so that its box
// just reaches the box's left or top edge hits; half a pixel short of it misses.
TEST_F(EnemyShotTest, EachTypeHitsWithItsOwnBoxAndDamage) {
    for (const HitBox& b : kHitBoxes) {
        SCOPED_TRACE("type " + std::to_string(b.type));
        struct Placement {
            float x;
            float y;
            bool hits;
        };
        // Solved from the box's right edge, x + o + 1 + w, meeting the ship's left edge at 410.
        // For type 12 that is 410 - 40 = 370, and a shot at 369.5 ends half a pixel short.
        const float touchLeft = 410 - (b.o + 1 + b.w);
        const float touchTop = 440 - (b.o + 1 + b.h);
        const Placement placements[] = {
            {touchLeft, 450, true},       {touchLeft - 0.5f, 450, false},
            {420, touchTop, true},        {420, touchTop - 0.5f, false},
            {436 - (b.o + 1), 450, true}, {436.5f - (b.o + 1), 450, false},
        };
        for (const Placement& p : placements) {
            // Without a fresh start the burst of an earlier hit would be counted along with the
            // six particles of each kind expected below.
            fx().reset();
            ship().energy = 50;
            ship().shield = 0;
            EnemyShot& shot = shotAt(p.x, p.y, b.type);
            fx().updateEnemyShots();
            if (p.hits) {
                EXPECT_EQ(shot.life, 0) << "at " << p.x << ", " << p.y;
                EXPECT_FLOAT_EQ(ship().energy, 50 - b.damage);
                EXPECT_EQ(liveParticlesOfKind(3), 6);
                EXPECT_EQ(liveParticlesOfKind(0), 6);
            } else {
                EXPECT_GT(shot.life, 0) << "at " << p.x << ", " << p.y;
                EXPECT_EQ(ship().energy, 50);
            }
        }
    }
}

TEST_F(EnemyShotTest, ShockRingsAndWrecksNeverHit) {
    for (const int type : {11, 13}) {
        fx().reset();
        ship().energy = 50;
        // The position is well inside the ship's box, so only the type can explain the miss.
        EnemyShot& shot = shotAt(420, 450, type);
        fx().updateEnemyShots();
        EXPECT_GT(shot.life, 0);
        EXPECT_EQ(ship().energy, 50);
    }
}

TEST_F(EnemyShotTest, DamageNeverTakesTheEnergyBelowZero) {
    // Type 12 costs 15, which would bring an energy of 4 down to -11 without a floor.
    ship().energy = 4;
    shotAt(420, 450, 12);
    fx().updateEnemyShots();
    EXPECT_EQ(ship().energy, 0);
}

TEST_F(EnemyShotTest, TheShieldAbsorbsAndOnlyTheTwinIsLostToAHitOnTheTwin) {
    ship().energy = 50;
    // Even this small rest of shield takes a whole hit of 15. The burst is then of kind 5 in place
    // of kind 3.
    ship().shield = 0.05f;
    EnemyShot& onShip = shotAt(420, 450, 12);
    fx().updateEnemyShots();
    EXPECT_EQ(onShip.life, 0);
    EXPECT_EQ(ship().energy, 50);
    EXPECT_EQ(liveParticlesOfKind(5), 6);
    EXPECT_EQ(liveParticlesOfKind(3), 0);

    // The twin's box is (453, 440)-(478, 490); the shield does not cover it.
    fx().reset();
    ship().twin = true;
    ship().shipCount = 2;
    ship().captured = true;
    // Its box, (465, 455)-(500, 492), begins to the right of the ship's edge at 436, so it meets
    // the twin alone.
    EnemyShot& onTwin = shotAt(460, 450, 12);
    fx().updateEnemyShots();
    EXPECT_EQ(onTwin.life, 0);
    EXPECT_FALSE(ship().twin);
    EXPECT_FALSE(ship().captured);
    EXPECT_EQ(ship().shipCount, 1);
    EXPECT_EQ(ship().energy, 50);
    // The twin's own burst (kinds 10, 9, 14) and the shot's (3 and 0).
    EXPECT_EQ(liveParticlesOfKind(14), 1);
    EXPECT_EQ(liveParticlesOfKind(3), 6);
}

TEST_F(EnemyShotTest, AShotOnBothShipAndTwinHurtsOnlyTheShip) {
    ship().energy = 50;
    ship().twin = true;
    ship().shipCount = 2;
    shotAt(430, 450, 12); // box (435, 455)-(470, 492): over both
    fx().updateEnemyShots();
    // One shot does its harm once: the ship pays 15 of its 50, and the twin under the same box is
    // spared.
    EXPECT_FLOAT_EQ(ship().energy, 35);
    EXPECT_TRUE(ship().twin);
}

TEST_F(EnemyShotTest, TypesMoveByTheirOwnRules) {
    EnemyShot& fast = shotAt(100, 100, 5, 1, 2);
    EnemyShot& ring = shotAt(200, 100, 11, -1, 1);
    EnemyShot& mortar = shotAt(300, 100, 10, 0, 3.95f);
    EnemyShot& plain = shotAt(400, 100, 1, 1, 2);
    EnemyShot& spinner = shotAt(500, 100, 3, 0, 1);
    fx().updateEnemyShots();
    // Types 5 and 11 move by twice their velocity: 100 + 2 * 1 is 102 across and 100 + 2 * 2 is
    // 104 down. The plain type 1 below moves by it once.
    EXPECT_EQ(fast.x, 102);
    EXPECT_EQ(fast.y, 104);
    EXPECT_EQ(fast.angle, 360);
    EXPECT_EQ(ring.x, 198);
    EXPECT_EQ(ring.y, 102);
    EXPECT_FLOAT_EQ(ring.life, 1.1f);
    // The mortar speeds up as it falls, but only to 4: 3.95 is cut off there, and the second
    // update leaves it unchanged.
    EXPECT_EQ(mortar.vy, 4);
    EXPECT_EQ(mortar.angle, 5);
    EXPECT_EQ(plain.x, 401);
    EXPECT_EQ(plain.y, 102);
    EXPECT_EQ(spinner.angle, 12);
    fx().updateEnemyShots();
    EXPECT_EQ(fast.x, 104);
    // The first update leaves the angle at 360 itself, and only the second takes 8 off it.
    EXPECT_EQ(fast.angle, 352);
    EXPECT_EQ(mortar.vy, 4);
    EXPECT_EQ(spinner.angle, 24);
}

TEST_F(EnemyShotTest, MissilesLeaveASparkEveryFrame) {
    shotAt(100, 100, 6, 0, 1);
    for (int frame = 0; frame < 3; ++frame) fx().updateEnemyShots();
    EXPECT_EQ(alive(fx().sparks), 3);
}

TEST_F(EnemyShotTest, ShockRingsGrowForTwentyLivesAndWrecksFade) {
    EnemyShot& ring = shotAt(300, 100, 11);
    EnemyShot& wreck = shotAt(100, 100, 13);
    int ringFrames = 0;
    while (ring.life > 0 && ringFrames < 1000) {
        fx().updateEnemyShots();
        ++ringFrames;
    }
    // Life is 1.1 after one frame and gains 0.1 with each, so it passes 20 on frame 191. The
    // margin of one allows for the rounding that builds up when 0.1 is added so often.
    EXPECT_NEAR(ringFrames, 191, 1);
    EXPECT_LE(wreck.life, 0);
    EXPECT_EQ(alive(fx().enemyShots), 0);
}

TEST_F(EnemyShotTest, ShotsLeavingThePlayfieldVanishUndrawn) {
    struct Case {
        float x;
        float y;
        float vx;
        float vy;
    };
    // Each shot starts within one step of an edge and crosses it in this update, for example from
    // 1 to -1 at the top or from 599 to 601 at the bottom.
    const Case cases[] = {{100, 1, 0, -2}, {100, 599, 0, 2}, {-9, 300, -2, 0}, {799, 300, 2, 0}};
    for (const Case& c : cases) {
        fx().reset();
        EnemyShot& shot = shotAt(c.x, c.y, 1, c.vx, c.vy);
        clearScreen();
        fx().updateEnemyShots();
        EXPECT_EQ(shot.life, 0) << c.x << ", " << c.y;
        EXPECT_EQ(Frame::read().litPixels(), 0) << c.x << ", " << c.y;
    }
    fx().reset();
    // 2 - 2 puts this shot exactly on the edge at 0, which still counts as inside, so it lives and
    // is drawn.
    EnemyShot& stays = shotAt(100, 2, 1, 0, -2);
    clearScreen();
    fx().updateEnemyShots();
    EXPECT_GT(stays.life, 0);
    EXPECT_GT(Frame::read().litPixels(), 0);
}

TEST_F(EnemyShotTest, AnEggThatCannotHatchTriesAgainFiveHundredFramesLater) {
    // The level's only layer has not started: no room for a hatchling.
    const std::string level = "level\nlevelLength 480\nlayer\n    trigger -1\n"
                              "    segment 100 -60  100 200  400 100  400 300\n"
                              "    alien 4 200 100\n";
    ASSERT_TRUE(openLevel(makePath(folder.writeLevel("wait.lvl", level).c_str())));
    EnemyShot& egg = shotAt(200, 200, 8);
    int attempts = 0;
    int firstAttempt = 0;
    int frame = 0;
    float previousTimer = 0;
    while (attempts < 2 && frame < 2000) {
        fx().updateEnemyShots();
        ++frame;
        // The egg neither dies nor moves when hatching fails, so the only trace of an attempt is
        // its timer dropping back.
        if (egg.timer < previousTimer) {
            ++attempts;
            if (attempts == 1) firstAttempt = frame;
        }
        previousTimer = egg.timer;
    }
    EXPECT_NEAR(firstAttempt, 500, 1);
    // The timer has to start over completely after a failure, which makes the second wait exactly
    // as long as the first.
    EXPECT_EQ(frame, 2 * firstAttempt);
    EXPECT_GT(egg.life, 0);
    EXPECT_EQ(egg.x, 200);
}

TEST_F(EnemyShotTest, AnEggHatchesIntoAStartedLayer) {
    const std::string level = "level\nlevelLength 480\nlayer\n    trigger 600\n"
                              "    segment 100 -60  100 200  400 100  400 300\n"
                              "    alien 4 200 100\n";
    ASSERT_TRUE(openLevel(makePath(folder.writeLevel("egg.lvl", level).c_str())));
    EnemyShot& egg = shotAt(200, 220, 8);
    int frames = 0;
    while (egg.life > 0 && frames < 1000) {
        fx().updateEnemyShots();
        ++frames;
    }
    EXPECT_NEAR(frames, 500, 1);
    // The level lists a single alien, at index 0, so the hatchling is looked for in the slot after
    // it.
    const AlienRecord& hatchling = *levelState.levelFile.alien(0, 1);
    EXPECT_EQ(hatchling.active, 1);
    EXPECT_EQ(hatchling.x, 200);
    EXPECT_EQ(hatchling.y, 220);
    EXPECT_EQ(liveParticlesOfKind(15), 6);
}

TEST_F(EnemyShotTest, SporesDriftTowardsTheShipAndBurstAfterFifteenHundredFrames) {
    EnemyShot& spore = shotAt(100, 20, 9);
    float previousVx = 0;
    for (int frame = 0; frame < 40; ++frame) {
        fx().updateEnemyShots();
        EXPECT_GE(spore.vx, previousVx);
        previousVx = spore.vx;
    }
    // The pull to the right ends at 0.4 however long the spore drifts; from the far side of the
    // ship, further down, it ends at -0.4.
    EXPECT_FLOAT_EQ(spore.vx, 0.4f);
    EXPECT_GT(spore.vy, 0);
    // The small allowance covers float error from reaching 0.2 in steps.
    EXPECT_LE(spore.vy, 0.2f + 1e-6f);

    fx().reset();
    EnemyShot& right = shotAt(700, 20, 9);
    for (int frame = 0; frame < 60; ++frame) fx().updateEnemyShots();
    EXPECT_FLOAT_EQ(right.vx, -0.4f);

    // This spore has already flown 60 frames, and they count towards its 1500.
    int frames = 60;
    while (right.life > 0 && frames < 3000) {
        fx().updateEnemyShots();
        ++frames;
    }
    // With vy held to 0.2 the spore sinks at most 300 pixels in that time, from 20 to 320. It
    // stays above the ship's box at 440, so age ends it and not a hit.
    EXPECT_NEAR(frames, 1500, 1);
    EXPECT_EQ(liveParticlesOfKind(15), 6);
}

TEST_F(EnemyShotTest, ShotsWithoutASpriteSheetStillFlyAndHit) {
    fx().spriteSheet = nullptr;
    ship().energy = 50;
    shotAt(420, 450, 12);
    // Types 8 and 13 switch the sheet's blending when they are drawn, so they meet the null sheet
    // on that path too.
    shotAt(100, 100, 8);
    shotAt(200, 100, 13);
    fx().updateEnemyShots();
    fx().drawEggShadows();
    EXPECT_FLOAT_EQ(ship().energy, 35);
    EXPECT_EQ(alive(fx().enemyShots), 2);
}

TEST_F(EnemyShotTest, WithoutAShipShotsOnlyFly) {
    game.ship = nullptr;
    // A spore is used because it steers by the ship: with no ship its vx must stay 0, and a spot
    // that would otherwise be a hit must do nothing.
    EnemyShot& shot = shotAt(420, 450, 9);
    fx().updateEnemyShots();
    EXPECT_GT(shot.life, 0);
    EXPECT_EQ(shot.vx, 0);
    // The pointer is shared through game, so it is set back before the test ends.
    game.ship = &ship();
}

TEST_F(EnemyShotTest, AnUnknownTypeDiesAtOnce) {
    EnemyShot& shot = shotAt(100, 100, 15);
    clearScreen();
    fx().updateEnemyShots();
    EXPECT_EQ(shot.life, 0);
    EXPECT_EQ(Frame::read().litPixels(), 0);
}

} // namespace

namespace {

// On a grey ground additive-style and normal blending give different pixels.
void greyGround() {
    KGraphic::resetView();
    KGraphic::drawRect(0, 0, 800, 600, 0.4f, 0.4f, 0.4f, 1);
}

TEST_F(EnemyShotTest, SolidSpritesBlendNormallyAndTheSheetGoesBackToAdditive) {
    KGraphic& sheet = *fx().spriteSheet;
    greyGround();
    shotAt(300, 300, 14);
    fx().updateEnemyShots();
    const Frame drawn = Frame::read();
    greyGround();
    sheet.setBlendMode(true);
    sheet.blit(63, 259, 80, 276, 300, 300);
    // The sheet keeps its mode between blits, so it must be switched back before the additive
    // picture is made.
    sheet.setBlendMode(false);
    const Frame normal = Frame::read();
    greyGround();
    sheet.blit(63, 259, 80, 276, 300, 300);
    const Frame additive = Frame::read();
    // If the two blendings looked alike, matching the normal one would prove nothing, so they must
    // first differ clearly.
    ASSERT_GT(normal.differingPixels(additive), 20);
    EXPECT_LE(drawn.differingPixels(normal), 2);

    // Every step that switches the sheet to normal blending switches it back.
    const auto drawsAdditive = [&] {
        greyGround();
        // The look of this blit depends on the mode the sheet was left in, so it matches the
        // additive picture only if the last user switched back.
        sheet.blit(63, 259, 80, 276, 300, 300);
        return Frame::read().differingPixels(additive) <= 2;
    };
    for (const int type : {8, 13, 14}) {
        fx().reset();
        shotAt(100, 100, type);
        fx().updateEnemyShots();
        EXPECT_TRUE(drawsAdditive()) << "type " << type;
    }
    // The shadow pass switches the mode separately from updateEnemyShots(), so it is run by itself
    // on a living egg.
    shotAt(100, 100, 8);
    fx().drawEggShadows();
    EXPECT_TRUE(drawsAdditive()) << "egg shadows";
    fx().spawnWorm();
    for (int i = 0; i < 60; ++i) fx().updateWorm(0);
    EXPECT_TRUE(drawsAdditive()) << "worm";
}

} // namespace
