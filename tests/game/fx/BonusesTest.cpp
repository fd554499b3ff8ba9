// Bonuses: the drop table's odds, the pool of ten, the fall, the pickup from the box before
// the fall, and the eight effects.
#include "engine/system/Paths.h"
#include "game/app/GameRandom.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "tests/game/fx/FxFixture.h"

#include <array>

namespace {

using BonusTest = FxFixture;

// Builds just enough of an alien for dropBonus(): a kind and a corner position, with every other
// field zero.
AlienRecord visitorAt(float x, float y) {
    AlienRecord alien{};
    alien.kind = 5;
    alien.x = x;
    alien.y = y;
    return alien;
}

TEST_F(BonusTest, TheDropTableGivesEachTypeItsShare) {
    std::array<int, 8> counts{};
    const int draws = 50000;
    const AlienRecord alien = visitorAt(100, 100);
    for (int i = 0; i < draws; ++i) {
        fx().dropBonus(&alien);
        const Bonus& bonus = fx().bonuses[0];
        ASSERT_GE(bonus.type, 0);
        ASSERT_LT(bonus.type, 8);
        ++counts[static_cast<std::size_t>(bonus.type)];
        // Ending the bonus frees its slot, so that each draw is found in bonuses[0] again and the
        // pool does not fill up.
        fx().bonuses[0].life = 0;
    }
    // The entries add up to 50, so each one counts fiftieths: type 3 with 19 is expected at 0.38,
    // type 4 with 1 at 0.02.
    const int entries[] = {5, 5, 5, 19, 1, 5, 5, 5};
    for (int type = 0; type < 8; ++type) {
        const double share = static_cast<double>(counts[type]) / draws;
        // For the 0.38 share the standard deviation over 50000 draws is about 0.0022, so the
        // margin is a little under three deviations. Fewer draws would need a wider one.
        EXPECT_NEAR(share, entries[type] / 50.0, 0.006) << "type " << type;
    }
}

TEST_F(BonusTest, ADropFallsFromTheAliensCornerAndAnEleventhIsLost) {
    const AlienRecord alien = visitorAt(120, 80);
    for (int i = 0; i < 10; ++i) fx().dropBonus(&alien);
    EXPECT_EQ(alive(fx().bonuses), 10);
    EXPECT_EQ(fx().bonuses[9].x, 120);
    EXPECT_EQ(fx().bonuses[9].y, 80);
    seedGameRandom(6);
    // Looks ahead at the first number after seed 6 and seeds again. If the drop into the full pool
    // used up a random number, the check after it would see a later one.
    const int next = gameRandom();
    seedGameRandom(6);
    const AlienRecord other = visitorAt(500, 50);
    fx().dropBonus(&other);
    EXPECT_EQ(gameRandom(), next);
    // The lost drop must not replace a living bonus, whose x would then be 500.
    for (const Bonus& bonus : fx().bonuses) EXPECT_EQ(bonus.x, 120);
    fx().dropBonus(nullptr);
}

TEST_F(BonusTest, BonusesFallTwoPixelsAFrameUntilThePlayfieldEnds) {
    // Moves the ship out of the way, so that only the lower edge can end the bonus falling at x
    // 100.
    ship().x = 700;
    const AlienRecord alien = visitorAt(100, 590);
    fx().dropBonus(&alien);
    const Bonus& bonus = fx().bonuses[0];
    fx().updateBonuses();
    EXPECT_EQ(bonus.y, 592);
    for (int i = 0; i < 4; ++i) fx().updateBonuses();
    // From 590 five falls of two pixels make 600, which still counts as inside; it takes the sixth
    // update to end the bonus.
    EXPECT_EQ(bonus.y, 600);
    EXPECT_GT(bonus.life, 0);
    fx().updateBonuses();
    EXPECT_EQ(bonus.life, 0);
}

TEST_F(BonusTest, ABonusIsPickedUpFromItsBoxBeforeTheFall) {
    const KGraphic& picture = *fx().bonusPictures[3];
    const float h = static_cast<float>(static_cast<int>(picture.getHeight()));
    ASSERT_GT(h, 0);
    // The ship's box is (410, 440)-(436, 490) at (400, 430).
    struct Case {
        float x;
        float y;
        bool taken;
    };
    // Touching edges count, so 490 is taken and 490.5 is not. The case at 438 - h settles the
    // order of steps: after its fall the bonus would stand at 440 - h and touch the ship, so a
    // pickup tested after the fall would wrongly take it.
    const Case cases[] = {{420, 490, true},      {420, 490.5f, false}, {420, 440 - h, true},
                          {420, 438 - h, false}, {436, 450, true},     {436.5f, 450, false}};
    for (const Case& c : cases) {
        // Starts afresh, so that a bonus missed in one case is not met in the next, whose drop is
        // looked for in slot 0.
        fx().reset();
        ship().score = 0;
        const AlienRecord alien = visitorAt(c.x, c.y);
        fx().dropBonus(&alien);
        // The drop has a random type; 3 is forced because its 1000 points make a pickup show in
        // the score.
        fx().bonuses[0].type = 3;
        fx().updateBonuses();
        EXPECT_EQ(ship().score, c.taken ? 1000 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(fx().bonuses[0].life > 0, !c.taken) << c.x << ", " << c.y;
    }
}

TEST_F(BonusTest, ABonusFallingOffTheScreenCanStillBeTaken) {
    ship().y = 560; // box down to 610
    // One fall takes this bonus from 599 to 601, past the playfield's end, in the same update that
    // must still award it.
    const AlienRecord alien = visitorAt(420, 599);
    fx().dropBonus(&alien);
    fx().bonuses[0].type = 3;
    fx().updateBonuses();
    EXPECT_EQ(ship().score, 1000);
}

TEST_F(BonusTest, TheTwinTakesNoBonus) {
    ship().twin = true;
    // At x 460 the bonus lies within the twin's box, 453 to 478, and to the right of the ship's
    // own, which ends at 436.
    const AlienRecord alien = visitorAt(460, 450);
    fx().dropBonus(&alien);
    fx().bonuses[0].type = 3;
    fx().updateBonuses();
    EXPECT_EQ(ship().score, 0);
}

TEST_F(BonusTest, EachTypeHasItsEffect) {
    struct Effect {
        int type;
        float shield;
        float speed;
        float energy;
        int score;
        bool autofire;
    };
    // The figures are the fields after the pickup, with energy starting at 40: type 2 adds 20,
    // type 4 adds 100, and type 1 lifts both speeds from 3 to 3.5. Types 5 and 7 act on the whole
    // screen and are tested separately below.
    const Effect effects[] = {{0, 150, 3, 40, 0, false}, {1, 0, 3.5f, 40, 0, false},
                              {2, 0, 3, 60, 0, false},   {3, 0, 3, 40, 1000, false},
                              {4, 0, 3, 140, 0, false},  {6, 0, 3, 40, 0, true}};
    for (const Effect& e : effects) {
        SCOPED_TRACE("type " + std::to_string(e.type));
        fx().reset();
        // Undoes the previous effect, such as autofire or the higher speed, before the energy is
        // lowered to a known 40.
        ship().resetForNewGame(1);
        ship().energy = 40;
        const AlienRecord alien = visitorAt(ship().x + 10, ship().y + 10);
        fx().dropBonus(&alien);
        fx().bonuses[0].type = e.type;
        fx().updateBonuses();
        EXPECT_EQ(ship().shield, e.shield);
        EXPECT_EQ(ship().maxSpeedX, e.speed);
        EXPECT_EQ(ship().maxSpeedY, e.speed);
        EXPECT_EQ(ship().energy, e.energy);
        EXPECT_EQ(ship().score, e.score);
        EXPECT_EQ(ship().autofire, e.autofire);
        EXPECT_EQ(fx().bonuses[0].life, 0);
    }
}

TEST_F(BonusTest, ASmartBombFillsTheScreenHurtsEveryAlienAndClearsTheShots) {
    const std::string level = "level\nlevelLength 480\nlayer\n    trigger 600\n"
                              "    segment 100 -60  100 200  400 100  400 300\n"
                              "    alien 4 200 100 life 50\n";
    ASSERT_TRUE(openLevel(makePath(folder.writeLevel("bomb.lvl", level).c_str())));
    AlienRecord& target = *levelState.levelFile.alien(0, 0);
    target.pathPos = 10;
    // The starting life is read back instead of being taken as the 50 in the level text, so the
    // check rests on the loss of 20 alone.
    const float life = target.life;
    for (int i = 0; i < 20; ++i) fx().spawnEnemyShot(100, 100, 0, 1, 1);
    seedGameRandom(2);
    // The bomb draws y before x. Declarators are evaluated from left to right, so firstY gets the
    // first number and firstX the second.
    const int firstY = gameRandom() % 600, firstX = gameRandom() % 800;
    seedGameRandom(2);
    const AlienRecord alien = visitorAt(ship().x + 10, ship().y + 10);
    fx().dropBonus(&alien);
    fx().bonuses[0].type = 5;
    // dropBonus() has used random numbers of its own, so the seed is set once more to make the
    // bomb start from the numbers looked at above.
    seedGameRandom(2);
    fx().updateBonuses();
    EXPECT_EQ(alive(fx().enemyShots), 0);
    EXPECT_EQ(liveParticlesOfKind(22), 51);
    EXPECT_EQ(liveParticlesOfKind(23), 51);
    EXPECT_EQ(fx().particles[0].kind, 22);
    EXPECT_EQ(fx().particles[1].kind, 23);
    EXPECT_EQ(fx().particles[0].x, static_cast<float>(firstX));
    EXPECT_EQ(fx().particles[0].y, static_cast<float>(firstY));
    EXPECT_EQ(target.life, life - 20);
}

TEST_F(BonusTest, AnElectroBlastRingsTheShipAndClearsTheShots) {
    // These shots are far from the ship, so a hit on it cannot be what removes them.
    for (int i = 0; i < 20; ++i) fx().spawnEnemyShot(100, 100, 0, 1, 1);
    const AlienRecord alien = visitorAt(ship().x + 10, ship().y + 10);
    fx().dropBonus(&alien);
    fx().bonuses[0].type = 7;
    fx().updateBonuses();
    EXPECT_EQ(alive(fx().enemyShots), 0);
    EXPECT_EQ(fx().particles[0].kind, 18);
    EXPECT_EQ(fx().particles[0].x, ship().x + 10);
    EXPECT_EQ(fx().particles[0].y, ship().y + 10);
    EXPECT_EQ(liveParticlesOfKind(8), 11);
    EXPECT_EQ(fx().particles[1].x, ship().x + 20);
}

TEST_F(BonusTest, BonusesAndTheirShadowsAreDrawnWhole) {
    ship().x = 700;
    const AlienRecord alien = visitorAt(100, 100);
    fx().dropBonus(&alien);
    fx().bonuses[0].type = 2;
    KGraphic& picture = *fx().bonusPictures[2];
    const float w = picture.getWidth(), h = picture.getHeight();

    clearScreen();
    // A faint black shadow needs a light ground to show, so both pictures start from white.
    KGraphic::drawRect(0, 0, 800, 600, 1, 1, 1, 1);
    fx().drawBonusShadows();
    const Frame shadow = Frame::read();
    clearScreen();
    KGraphic::drawRect(0, 0, 800, 600, 1, 1, 1, 1);
    KGraphic::setColor(0, 0, 0, 0.2f);
    // The shadow belongs 25 pixels left of and 12 below the bonus at (100, 100), hence 75 and 112.
    picture.blit(0, 0, w, h, 75, 112);
    KGraphic::setColor(1, 1, 1, 1);
    const Frame expectedShadow = Frame::read();
    EXPECT_LE(shadow.differingPixels(expectedShadow), 2);

    clearScreen();
    fx().updateBonuses();
    const Frame drawn = Frame::read();
    clearScreen();
    // The bonus falls two pixels before it is drawn, hence 102 and not 100.
    picture.blit(0, 0, w, h, 100, 102);
    const Frame expected = Frame::read();
    // Two empty frames would also match each other, so the expected one must show something.
    EXPECT_GT(expected.litPixels(), 0);
    EXPECT_LE(drawn.differingPixels(expected), 2);
}

TEST_F(BonusTest, AMissingPictureStillFallsAndIsTaken) {
    fx().bonusPictures[3].reset();
    // This corner is itself inside the ship's box, so the pickup does not depend on the size of
    // the picture that is gone.
    const AlienRecord alien = visitorAt(420, 450);
    fx().dropBonus(&alien);
    fx().bonuses[0].type = 3;
    fx().drawBonusShadows();
    fx().updateBonuses();
    EXPECT_EQ(ship().score, 1000);
}

} // namespace
