// The aliens' weapons drawn by the effects: flames, the charging cannon, and the lasers that
// burn the ship and take the twin.
#include "game/app/GameRandom.h"
#include "game/app/SoundState.h"
#include "tests/game/fx/FxFixture.h"

namespace {

using WeaponEffectTest = FxFixture;

TEST_F(WeaponEffectTest, FlamesDrawTwoRandomNumbersEach) {
    for (const float size : {0.7f, 1.5f, 4.0f, 0.0f, -2.0f}) {
        // Two numbers are thrown away and the third is kept. With the same seed, a call that draws
        // exactly two leaves that third number as the next one. Sizes of zero and below must draw
        // them too, or the random sequence would depend on the size.
        seedGameRandom(3);
        gameRandom();
        gameRandom();
        const int next = gameRandom();
        seedGameRandom(3);
        fx().drawFlame(100, 100, size);
        EXPECT_EQ(gameRandom(), next) << size;
        seedGameRandom(3);
        fx().drawExhaust(100, 100, size);
        EXPECT_EQ(gameRandom(), next) << size;
    }
}

TEST_F(WeaponEffectTest, AnExhaustFlickersInsideItsRange) {
    seedGameRandom(9);
    // The order of the two draws matters: strength comes first, then range. A strength of 20 gives
    // f = 0.8, which sets both the 400 * f argument (320) and the last one, while a range of 30
    // gives 0.5.
    const int strength = gameRandom() % 40, range = gameRandom() % 56;
    seedGameRandom(9);
    clearScreen();
    fx().drawExhaust(300, 300, 0.7f);
    const Frame drawn = Frame::read();
    const float f = static_cast<float>(strength) / 100 + 0.6f;
    clearScreen();
    fx().spriteSheet->blitEx(204, 132, 241, 170, 302, 300, 400 * f,
                             static_cast<float>(range) / 100 + 0.2f, f);
    const Frame expected = Frame::read();
    EXPECT_GT(expected.litPixels(), 0);
    EXPECT_LE(drawn.differingPixels(expected), expected.litPixels() / 50 + 2);
}

TEST_F(WeaponEffectTest, ACannonFiresOnlyOnceChargedAndTheFinalOneEndsTheAttack) {
    AlienRecord alien{};
    alien.x = 300;
    alien.y = 100;
    // Just under the charge of 1.5 that the next call fires at.
    alien.power = 1.4f;
    alien.heading = 180;
    fx().fireCannon(&alien, 335, 195, 0);
    EXPECT_EQ(alive(fx().enemyShots), 0);

    alien.power = 1.5f;
    fx().fireCannon(&alien, 335, 195, 0);
    ASSERT_EQ(alive(fx().enemyShots), 4);
    const float vx[] = {0, 1.5f, -1.5f};
    for (int i = 0; i < 3; ++i) {
        const EnemyShot& ball = fx().enemyShots[i];
        EXPECT_EQ(ball.type, 12);
        // The balls start 8 left of and 15 above the point passed in: 335 - 8 = 327 and 195 - 15 =
        // 180.
        EXPECT_EQ(ball.x, 327);
        EXPECT_EQ(ball.y, 180);
        EXPECT_EQ(ball.vx, vx[i]);
        EXPECT_EQ(ball.vy, 3.5f);
    }
    const EnemyShot& egg = fx().enemyShots[3];
    EXPECT_EQ(egg.type, 8);
    // The egg's x hangs on the alien and not on the point passed in: 300 + 30 plus a random 0 to
    // 29. The later call passes 372 instead of 335 and still starts from 330.
    EXPECT_GE(egg.x, 330);
    EXPECT_LT(egg.x, 360);
    EXPECT_GE(egg.y, 160);
    EXPECT_LT(egg.y, 190);
    // With a last argument of 0 the alien keeps its charge and heading, so it can fire again.
    EXPECT_EQ(alien.power, 1.5f);
    EXPECT_EQ(alien.heading, 180);

    // Clearing the shots makes the next volley fill slots 0 to 3 again, which the indexes below
    // rely on.
    fx().reset();
    seedGameRandom(21);
    gameRandom(); // the flame's flicker comes first
    gameRandom();
    // These draws repeat the order inside the call: the egg's y before its x, then the new place's
    // x and y. Swapping any two would give other numbers from the same seed.
    const int eggY = gameRandom() % 30, eggX = gameRandom() % 30;
    const int homeX = gameRandom() % 660, homeY = gameRandom() % 150;
    seedGameRandom(21);
    fx().fireCannon(&alien, 372, 195, 1);
    EXPECT_EQ(fx().enemyShots[0].vy, 1.5f);
    EXPECT_EQ(fx().enemyShots[3].x, 330 + static_cast<float>(eggX));
    EXPECT_EQ(fx().enemyShots[3].y, 160 + static_cast<float>(eggY));
    // The last argument of 1 ends the attack: the charge is gone, the heading gains a full turn
    // (180 + 360 = 540), and the alien gets a random new place, with its present position (300,
    // 100) as the origin.
    EXPECT_EQ(alien.power, 0);
    EXPECT_EQ(alien.heading, 540);
    EXPECT_EQ(alien.fade, 1);
    EXPECT_EQ(alien.homeX, static_cast<float>(homeX));
    EXPECT_EQ(alien.homeY, static_cast<float>(homeY));
    EXPECT_EQ(alien.originX, 300);
    EXPECT_EQ(alien.originY, 100);
    EXPECT_EQ(alien.sweep, 1);
    EXPECT_EQ(alien.stateTime, 0);

    // Nothing is checked afterwards; the call only has to return without an alien.
    fx().fireCannon(nullptr, 0, 0, 1);
}

// The ship's box is (410, 440)-(436, 490).
TEST_F(WeaponEffectTest, TheLaserColumnBurnsBelowItsStartOnly) {
    struct Case {
        float x;
        float y;
        float shield;
        float energy;
    };
    // The column is 30 wide and its edges count as hits: from 380 it reaches 410, the ship's left
    // side, while from 379.5 it stops at 409.5 and misses. On the right 436 still hits, and so
    // does a start at 490, the bottom of the box. A shield cuts the loss per call from 1 to 0.1.
    const Case cases[] = {
        {380, 100, 0, 49}, {380, 490, 0, 49},    {380, 490.5f, 0, 50},    {379.5f, 300, 0, 50},
        {436, 300, 0, 49}, {436.5f, 300, 0, 50}, {400, 300, 0.3f, 49.9f},
    };
    for (const Case& c : cases) {
        fx().reset();
        ship().energy = 50;
        ship().shield = c.shield;
        fx().drawLaserColumn(c.x, c.y);
        EXPECT_FLOAT_EQ(ship().energy, c.energy) << c.x << ", " << c.y;
        EXPECT_EQ(liveParticlesOfKind(3), c.energy < 50 ? 6 : 0);
    }
    // Less energy than one hit costs: the result stops at 0 instead of going to -0.5.
    ship().energy = 0.5f;
    ship().shield = 0;
    fx().drawLaserColumn(400, 300);
    EXPECT_EQ(ship().energy, 0);
}

TEST_F(WeaponEffectTest, TheLaserColumnIsDrawnDownToTheBottomEdge) {
    clearScreen();
    fx().drawLaserColumn(100, 200);
    const Frame drawn = Frame::read();
    clearScreen();
    // The step of 51 is the height of the sprite piece (71 - 20), so the pieces join without a
    // gap. From 200 there are eight, the last at 557 and running past the edge at 600.
    for (int y = 200; y < 600; y += 51)
        fx().spriteSheet->blitEx(222, 20, 252, 71, 100, y, 0, 1, 0.7f);
    const Frame expected = Frame::read();
    EXPECT_GT(expected.litPixels(), 0);
    EXPECT_LE(drawn.differingPixels(expected), 2);
}

TEST_F(WeaponEffectTest, TheLaserColumnTakesTheTwin) {
    ship().twin = true;
    ship().shipCount = 2;
    ship().energy = 50;
    // From 460 the column covers 460 to 490, right of the ship's box but over the twin's, so only
    // the twin is lost and the energy stays.
    fx().drawLaserColumn(460, 300);
    EXPECT_FALSE(ship().twin);
    EXPECT_EQ(ship().shipCount, 1);
    EXPECT_EQ(ship().energy, 50);
}

// Beams (ax + 48..ax + 56) and (ax + 147..ax + 155) stand 91 pixels apart, wider than ship
// and twin together: each call tests both, whichever one the ship or the twin is under.
TEST_F(WeaponEffectTest, BothTwinLaserBeamsAreTestedEveryFrame) {
    struct Case {
        float ax;
        bool twinUnderBeam;
    };
    // Ship box (410..436), twin box (453..478).
    const Case cases[] = {
        {415 - 48, false}, {415 - 147, false}, {460 - 48, true}, {460 - 147, true}};
    // Each target is placed under each beam in turn. At 415 - 48 = 367 the left beam covers 415 to
    // 423, inside the ship's box, and the right one 514 to 522 hits nothing. At 460 - 147 = 313
    // the right beam covers 460 to 468, inside the twin's box.
    for (const Case& c : cases) {
        SCOPED_TRACE("alien at " + std::to_string(c.ax));
        fx().reset();
        AlienRecord giant{};
        giant.x = c.ax;
        giant.y = 100;
        ship().twin = true;
        ship().shipCount = 2;
        ship().energy = 50;
        ship().shield = 1;
        fx().drawTwinLasers(&giant);
        EXPECT_FLOAT_EQ(ship().energy, c.twinUnderBeam ? 50 : 49.9f);
        EXPECT_EQ(ship().twin, !c.twinUnderBeam);
        EXPECT_EQ(liveParticlesOfKind(3), c.twinUnderBeam ? 0 : 6);
    }
    EXPECT_TRUE(sounds.laserElph && sounds.laserElph->isPlaying());

    // Beams that end above the ship's box leave it alone.
    ship().energy = 50;
    AlienRecord high{};
    high.x = 415 - 48;
    // The beams start 187 below the alien's y, here at 490.5, half a pixel past the bottom of the
    // ship's box.
    high.y = 490 - 187 + 0.5f;
    fx().drawTwinLasers(&high);
    EXPECT_EQ(ship().energy, 50);
    fx().drawTwinLasers(nullptr);
}

TEST_F(WeaponEffectTest, TwinLaserLinesReachTheBottomEdge) {
    AlienRecord giant{};
    giant.x = 100;
    giant.y = 50;
    clearScreen();
    fx().drawTwinLasers(&giant);
    const Frame drawn = Frame::read();
    // A line on a pixel boundary lights the column on either side of it.
    const auto litNear = [&drawn](int x, int y) {
        // Three bytes a pixel and 800 pixels a row, so at - 3 is the red of the pixel to the left.
        // That needs an x of at least 1.
        const std::size_t at = (static_cast<std::size_t>(y) * 800 + x) * 3;
        return drawn.rgb[at - 3] > 128 || drawn.rgb[at] > 128;
    };
    // The four edges of the two beams for an alien at x 100. They start at 50 + 187 = 237, so row
    // 230 must stay dark and row 240 must be lit.
    for (const int x : {148, 156, 247, 255}) {
        for (const int y : {240, 400, 598}) EXPECT_TRUE(litNear(x, y)) << x << ", " << y;
        EXPECT_FALSE(litNear(x, 230)) << x;
    }
}

TEST_F(WeaponEffectTest, EggShadowsFollowTheEggsWobble) {
    EnemyShot& egg = shotAt(300, 200, 8);
    egg.angle = 1;
    // A shot of another type must get no shadow: the expected picture holds only the egg's.
    shotAt(500, 200, 1);
    clearScreen();
    // The shadow is black at opacity 0.2 and would not show on a cleared black screen, hence the
    // white ground.
    KGraphic::drawRect(0, 0, 800, 600, 1, 1, 1, 1);
    fx().drawEggShadows();
    const Frame drawn = Frame::read();
    clearScreen();
    KGraphic::drawRect(0, 0, 800, 600, 1, 1, 1, 1);
    KGraphic::setColor(0, 0, 0, 0.2f);
    fx().spriteSheet->setBlendMode(true);
    // With angle 1 the y is 200 + 1.68 + 12, cut to 213, and the scale is 1.54 / 8 + 1, about
    // 1.19. The x is 25 left of the egg.
    fx().spriteSheet->blitEx(144, 211, 159, 235, 275,
                             static_cast<int>(200 + 2 * std::sin(1.0f) + 12), 0,
                             (std::cos(1.0f) + 1) / 8 + 1, 1);
    fx().spriteSheet->setBlendMode(false);
    const Frame expected = Frame::read();
    // Proves that the expected picture has a shadow at all; two plain white frames would match as
    // well.
    EXPECT_GT(expected.differingPixels(Frame{std::vector<std::uint8_t>(800 * 600 * 3, 255)}), 0);
    EXPECT_LE(drawn.differingPixels(expected), 4);
}

} // namespace

namespace {

TEST_F(WeaponEffectTest, WithoutShipOrSheetTheWeaponsStillFire) {
    fx().spriteSheet = nullptr;
    game.ship = nullptr;
    AlienRecord alien{};
    alien.power = 2;
    fx().drawExhaust(10, 10, 1);
    fx().drawFlame(10, 10, 1);
    fx().fireCannon(&alien, 100, 100, 1);
    fx().drawLaserColumn(100, 100);
    fx().drawTwinLasers(&alien);
    fx().drawEggShadows();
    fx().spawnWorm();
    // The shots, the worm and the particles made above must also survive being updated with no
    // ship to aim at and no sheet to draw from.
    for (int i = 0; i < 5; ++i) {
        fx().updateEnemyShots();
        fx().updateParticles();
        fx().updatePraise();
    }
    EXPECT_EQ(alive(fx().enemyShots), 4);
    EXPECT_TRUE(fx().worms[0].active);
    game.ship = &ship();
}

} // namespace
