/*
 * Checks what happens when the ship or its shots overlap an alien or an egg. One call of
 * hitByAlien() stands for one frame of contact: it deals with the two bodies touching and with the
 * shot pools, and a kill leads on to the score and energy reward. hitEgg() does the same for enemy
 * shots that can be shot down. The pools belong to the ship and outlive a loop round, so the tests
 * empty the slots they used before the next case.
 */
#include "game/app/SoundState.h"
#include "tests/game/ship/CombatFixture.h"

#include <gtest/gtest.h>

namespace {

struct OverlapCase {
    const char* name;
    Box other;
    bool overlaps;
};

// Boxes are given as left, top, right, bottom, and their edges belong to them. A shared edge or
// corner therefore overlaps, while a gap of half a pixel does not.
TEST(BoxesOverlap, EdgesThatTouchCount) {
    const Box box{100, 100, 200, 200};
    const OverlapCase cases[] = {
        {"left edge on right edge", {200, 150, 250, 160}, true},
        {"right edge on left edge", {50, 150, 100, 160}, true},
        {"top edge on bottom edge", {150, 200, 160, 250}, true},
        {"bottom edge on top edge", {150, 50, 160, 100}, true},
        {"corner on corner", {200, 200, 210, 210}, true},
        {"inside", {120, 120, 130, 130}, true},
        {"just right of it", {200.5f, 150, 250, 160}, false},
        {"just above it", {150, 50, 160, 99.5f}, false},
        {"just below it", {150, 200.5f, 160, 250}, false},
        {"just left of it", {50, 150, 99.5f, 160}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boxesOverlap(box, c.other), c.overlaps) << c.name;
        // The answer must not depend on which box comes first.
        EXPECT_EQ(boxesOverlap(c.other, box), c.overlaps) << c.name << ", swapped";
    }
}

using HitsTest = CombatFixture;

TEST_F(HitsTest, AlienTouchingTheShipBoxByAnEdgeCollides) {
    ship().energy = 50;
    // The ship's box ends at x + 36; the alien's box starts there.
    AlienRecord alien = makeAlien(4, ship().x + 36, ship().y + 30);
    // One frame of contact takes 1 from the alien's life of 100 and 0.6 from the ship's energy.
    ship().hitByAlien(&alien);
    EXPECT_FLOAT_EQ(alien.life, 99);
    EXPECT_FLOAT_EQ(ship().energy, 49.4f);

    // Half a pixel further right the boxes no longer touch, and the alien keeps its full life.
    AlienRecord apart = makeAlien(4, ship().x + 36.5f, ship().y + 30);
    ship().hitByAlien(&apart);
    EXPECT_FLOAT_EQ(apart.life, 100);
}

TEST_F(HitsTest, FifteenFramesOfBodyContactCostNineOrWithTheShieldPointSix) {
    struct Case {
        float shield;
        float cost;
    };
    // Each frame costs 0.6 without a shield and 0.04 with one, so 15 frames cost 9 or 0.6. A
    // shield of 0.05, which a single frame of the key gives, protects as well as a full one. The
    // alien loses 15 life either way.
    for (const Case c : {Case{0, 9}, Case{1, 0.6f}, Case{0.05f, 0.6f}}) {
        ship().energy = 50;
        ship().shield = c.shield;
        AlienRecord alien = alienOnShip(4);
        for (int frame = 0; frame < 15; ++frame) ship().hitByAlien(&alien);
        EXPECT_NEAR(ship().energy, 50 - c.cost, 1e-4) << "shield " << c.shield;
        EXPECT_FLOAT_EQ(alien.life, 85) << "shield " << c.shield;
    }
}

TEST_F(HitsTest, BodyContactNeverTakesTheEnergyBelowZero) {
    // The contact costs 0.6, which would leave -0.1; the energy has to stop at exactly 0.
    ship().energy = 0.5f;
    AlienRecord alien = alienOnShip(4);
    ship().hitByAlien(&alien);
    EXPECT_EQ(ship().energy, 0);
}

TEST_F(HitsTest, NoBodyContactForTheBeamerAWeakAlienOrAShipGoingDown) {
    struct Case {
        const char* name;
        int kind;
        float power;
        float energy;
    };
    // Each row breaks just one condition for contact. The power of 0.59 lies right under the limit
    // of 0.6, and the ten frames would make even a small cost visible.
    const Case cases[] = {
        {"kind 2", 2, 1, 50},
        {"power below 0.6", 4, 0.59f, 50},
        {"ship without energy", 4, 1, 0},
    };
    for (const auto& c : cases) {
        ship().energy = c.energy;
        AlienRecord alien = alienOnShip(c.kind);
        alien.power = c.power;
        for (int frame = 0; frame < 10; ++frame) ship().hitByAlien(&alien);
        EXPECT_EQ(ship().energy, c.energy) << c.name;
        EXPECT_EQ(alien.life, 100) << c.name;
    }
}

TEST_F(HitsTest, LasersStayInFlightExceptABeamMeetingTheBeamer) {
    struct Case {
        const char* name;
        bool beam;
        int kind;
        bool staysInFlight;
    };
    const Case cases[] = {
        {"beam on kind 4", true, 4, true},
        {"beam on kind 2", true, 2, false},
        {"bolt on kind 4", false, 4, true},
        {"bolt on kind 2", false, 2, true},
    };
    for (const auto& c : cases) {
        AlienRecord alien = makeAlien(c.kind, 300, 100);
        const float damage = c.beam ? 0.32f : 0.25f;
        // The reference is bound to the slot in the ship's own pool, so the assignment below puts
        // the shot where hitByAlien() looks for it.
        ShotRecord& shot = c.beam ? ship().laserBeams[0] : ship().laserBolts[0];
        shot = shotInto(alien, damage);
        ship().hitByAlien(&alien);
        EXPECT_EQ(shot.active, c.staysInFlight) << c.name;
        EXPECT_FLOAT_EQ(alien.life, 100 - damage) << c.name;
        // Either laser leaves two particles of kind 5 at each hit, including the beam that is used
        // up.
        EXPECT_EQ(particleKinds()[5], 2) << c.name;
        // A laser that stays in flight would go on to hit the next row's alien, and its sparks
        // would add to the count.
        shot.active = false;
        fx().reset();
    }
}

TEST_F(HitsTest, ALaserBeamKeepsDealingItsDamageEveryFrame) {
    AlienRecord alien = makeAlien(4, 300, 100);
    ship().laserBeams[2] = shotInto(alien, 0.32f);
    // Nothing limits how often a beam hits: ten frames of 0.32 take 3.2 life, and the beam is
    // still there.
    for (int frame = 0; frame < 10; ++frame) ship().hitByAlien(&alien);
    EXPECT_NEAR(alien.life, 100 - 3.2f, 1e-4);
    EXPECT_TRUE(ship().laserBeams[2].active);
}

TEST_F(HitsTest, BulletsLoseAHitPerFrameOfContact) {
    struct Case {
        const char* name;
        float hitsLeft;
        float damage;
        float lifeAfterThreeFrames;
        bool inFlight;
    };
    // Each frame of contact takes one hit from the bullet and deals its damage. The needle is gone
    // after one frame, 100 - 1 = 99, and the dart after two, 100 - 2 * 2 = 96. The blast lasts all
    // three, 100 - 3 * 0.5 = 98.5.
    const Case cases[] = {
        {"needle", 1, 1, 99, false},
        {"dart", 2, 2, 96, false},
        {"blast", 100, 0.5f, 98.5f, true},
    };
    for (const auto& c : cases) {
        AlienRecord alien = makeAlien(4, 300, 100);
        ship().bullets[7] = shotInto(alien, c.damage, c.hitsLeft);
        for (int frame = 0; frame < 3; ++frame) ship().hitByAlien(&alien);
        EXPECT_FLOAT_EQ(alien.life, c.lifeAfterThreeFrames) << c.name;
        EXPECT_EQ(ship().bullets[7].active, c.inFlight) << c.name;
        ship().bullets[7].active = false;
    }
}

TEST_F(HitsTest, ABulletThatDoesNotKillSparksAndSounds) {
    struct Case {
        const char* name;
        float srcX1;
        int particleKind;
        int particles;
    };
    for (const Case c : {Case{"blast", 88, 5, 4}, Case{"needle", 5, 3, 3}}) {
        fx().reset();
        // The sound is stopped first, so that one still playing from the row before cannot pass
        // for a new one.
        sounds.simpleAlienHit->stop();
        AlienRecord alien = makeAlien(4, 300, 100);
        ShotRecord& bullet = ship().bullets[0];
        bullet = shotInto(alien, 0.5f);
        // This has to follow the assignment, which replaces the whole record. The two rows differ
        // only in this sprite edge, so it alone decides which sparks fly.
        bullet.srcX1 = c.srcX1;
        ship().hitByAlien(&alien);
        EXPECT_EQ(particleKinds(), (std::map<int, int>{{c.particleKind, c.particles}})) << c.name;
        EXPECT_TRUE(sounds.simpleAlienHit->isPlaying()) << c.name;
        bullet.active = false;
    }
}

TEST_F(HitsTest, AFireballIsSpentOnItsFirstHit) {
    AlienRecord alien = makeAlien(4, 300, 100);
    // A fireball deals 15, so the alien goes from 100 to 85, and the hit leaves eleven particles
    // of kind 10.
    ship().fireballs[3] = shotInto(alien, 15);
    ship().fireballs[3].width = 16;
    ship().fireballs[3].height = 31;
    ship().hitByAlien(&alien);
    EXPECT_FALSE(ship().fireballs[3].active);
    EXPECT_FLOAT_EQ(alien.life, 85);
    EXPECT_EQ(particleKinds()[10], 11);
    EXPECT_TRUE(sounds.fireballHit->isPlaying());
}

TEST_F(HitsTest, AFireballHitsFromTwoPixelsInsideItsSprite) {
    struct Case {
        float left;
        bool hits;
    };
    // The alien's box ends at x 330.
    for (const Case c : {Case{328, true}, Case{328.5f, false}}) {
        AlienRecord alien = makeAlien(4, 300, 100);
        ShotRecord& fireball = ship().fireballs[0];
        fireball = makeShot(c.left, 110, 16, 31, 15, 1);
        ship().hitByAlien(&alien);
        EXPECT_EQ(fireball.active, !c.hits) << c.left;
        EXPECT_EQ(alien.life, c.hits ? 85 : 100) << c.left;
        fireball.active = false;
    }
}

TEST_F(HitsTest, AnyShotDestroyingTheCarrierSetsTheRescueOffAndPaysTheBeamer) {
    enum class Pool { bolt, beam, fireball, bullet };
    for (Pool pool : {Pool::bolt, Pool::beam, Pool::fireball, Pool::bullet}) {
        ship().energy = 50;
        ship().score = 0;
        // The flags are cleared in each round, so every pool has to set them by itself.
        ship().returnActive = ship().captureActive = false;
        AlienRecord alien = makeAlien(2, 300, 100);
        // Carrying the ship makes a single hit fatal: a damage of 0.25 is nowhere near the life of
        // 100, and still the alien is destroyed.
        alien.carriesShip = 1;
        ShotRecord& shot = pool == Pool::bolt       ? ship().laserBolts[0]
                           : pool == Pool::beam     ? ship().laserBeams[0]
                           : pool == Pool::fireball ? ship().fireballs[0]
                                                    : ship().bullets[0];
        // With 100 hits left the bullet would normally fly on, as a bolt would; a shot that frees
        // the ship is spent whatever its pool.
        shot = shotInto(alien, 0.25f, 100);
        ship().hitByAlien(&alien);
        const int which = static_cast<int>(pool);
        EXPECT_TRUE(ship().returnActive) << which;
        EXPECT_TRUE(ship().captureActive) << which;
        EXPECT_FALSE(alien.active) << which;
        EXPECT_FALSE(shot.active) << which;
        EXPECT_EQ(ship().score, 50) << which;
        EXPECT_TRUE(alien.killedByPlayer) << which;
    }
}

// The dart's 2 damage is more than the 1 life left, so this is a real kill. With the ship at zero
// energy it is turned back: the alien stays active and its life goes to maxLife, which is 12 here
// to tell it from the usual 100.
TEST_F(HitsTest, WhileTheShipIsDownAKilledAlienComesBackWholeAndPaysNothing) {
    ship().energy = 0;
    AlienRecord alien = makeAlien(4, 300, 100);
    alien.life = 1;
    alien.maxLife = 12;
    ship().bullets[0] = shotInto(alien, 2, 2);
    ship().hitByAlien(&alien);
    EXPECT_TRUE(alien.active);
    EXPECT_EQ(alien.life, 12);
    EXPECT_EQ(ship().score, 0);
    EXPECT_EQ(ship().energy, 0);
    EXPECT_FALSE(alien.killedByPlayer);
}

TEST_F(HitsTest, TheBossIsUntouchableBelowFullPower) {
    // Even 0.99 is not enough. A bolt also stays in flight after a true hit, so the unchanged life
    // is what shows that the boss was spared.
    for (float power : {0.05f, 0.99f}) {
        AlienRecord boss = makeAlien(22, 300, 100, 200, 190);
        boss.power = power;
        ship().laserBolts[0] = shotInto(boss, 0.25f);
        ship().hitByAlien(&boss);
        EXPECT_EQ(boss.life, 100) << power;
        EXPECT_TRUE(ship().laserBolts[0].active) << power;
    }
}

TEST_F(HitsTest, TheBossAtFullPowerDiesAndPaysTenThousandAndOnePointFour) {
    ship().energy = 50;
    AlienRecord boss = makeAlien(22, 300, 100, 200, 190);
    // The bolt's 0.25 is just more than this life, so one hit kills and the reward can be read
    // off: 50 + 1.4 energy and 10000 points.
    boss.life = 0.2f;
    ship().laserBolts[0] = shotInto(boss, 0.25f);
    ship().hitByAlien(&boss);
    EXPECT_FALSE(boss.active);
    EXPECT_EQ(ship().score, 10000);
    EXPECT_NEAR(ship().energy, 51.4f, 1e-4);
}

TEST_F(HitsTest, AKillIsPaidOnceWhateverElseOverlapsTheWreckInTheSameFrame) {
    enum class First { contact, bolt, fireball, needle };
    // Each round lets another kind of hit be the one that kills, while a dart also lies over the
    // alien.
    for (First first : {First::contact, First::bolt, First::fireball, First::needle}) {
        ship().energy = 50;
        ship().score = 0;
        // The dart survives every round, so its slot has to be cleared before the next alien is
        // set up.
        for (auto& shot : ship().bullets) shot.active = false;
        AlienRecord alien = first == First::contact ? alienOnShip(4) : makeAlien(4, 300, 100);
        alien.life = 0.2f;
        if (first == First::bolt) ship().laserBolts[0] = shotInto(alien, 0.25f);
        if (first == First::fireball) ship().fireballs[0] = shotInto(alien, 15, 1);
        if (first == First::needle) ship().bullets[0] = shotInto(alien, 1, 1);
        // Later in the pool order than any of the first hits.
        ship().bullets[5] = shotInto(alien, 2, 2);
        // When contact kills, the ship pays its 0.6 before the reward of 0.1 and ends at 49.5;
        // after a shot it ends at 50.1.
        const float energyAfterContact = first == First::contact ? 49.4f : 50;

        ship().hitByAlien(&alien);

        const int which = static_cast<int>(first);
        EXPECT_FALSE(alien.active) << which;
        EXPECT_EQ(ship().score, 10) << which;
        EXPECT_NEAR(ship().energy, energyAfterContact + 0.1f, 1e-4) << which;
        // The dart never reached the wreck: it flies on with both its hits.
        EXPECT_TRUE(ship().bullets[5].active) << which;
        EXPECT_EQ(ship().bullets[5].hitsLeft, 2) << which;
        ship().laserBolts[0].active = false;
    }
}

TEST_F(HitsTest, AMissingOrInactiveAlienIsLeftAlone) {
    // A null alien is accepted, and the call simply does nothing.
    ship().hitByAlien(nullptr);
    AlienRecord alien = alienOnShip(4);
    alien.active = 0;
    ship().energy = 50;
    // Ship and bullet both overlap this alien, so either would change if the inactive record were
    // not skipped.
    ship().bullets[0] = shotInto(alien, 1, 1);
    ship().hitByAlien(&alien);
    EXPECT_EQ(ship().energy, 50);
    EXPECT_TRUE(ship().bullets[0].active);
}

// Braces set all other fields to zero. The type is free, so the same helper also builds the shots
// that are not eggs.
EnemyShot makeEgg(int type, float x, float y) {
    EnemyShot egg{};
    egg.type = type;
    egg.x = x;
    egg.y = y;
    egg.life = 1;
    return egg;
}

TEST_F(HitsTest, EveryShotOverAnEggIsSpentOnIt) {
    for (int type : {8, 9}) {
        fx().reset();
        EnemyShot egg = makeEgg(type, 300, 200);
        // The egg's box runs from (302, 202) to (312, 216).
        ship().bullets[0] = makeShot(312, 216, 6, 10, 1, 1);
        ship().laserBolts[3] = makeShot(300, 180, 7, 59, 0.25f);
        ship().bullets[1] = makeShot(312.5f, 216, 6, 10, 1, 1);
        ship().hitEgg(&egg);
        EXPECT_EQ(egg.life, 0) << type;
        EXPECT_FALSE(ship().bullets[0].active) << type;
        EXPECT_FALSE(ship().laserBolts[3].active) << type;
        EXPECT_TRUE(ship().bullets[1].active) << type;
        EXPECT_EQ(particleKinds(), (std::map<int, int>{{15, 12}})) << type;
        EXPECT_TRUE(sounds.oeuf->isPlaying()) << type;
        // The bullet that missed is still active and has to be removed before the next egg.
        ship().bullets[1].active = false;
    }
}

TEST_F(HitsTest, OnlyLiveEggsAndSporesCanBeShot) {
    struct Case {
        const char* name;
        int type;
        float life;
    };
    // The bullet lies over the target in every row, so only the type or the spent life can keep it
    // from hitting.
    for (const Case c : {Case{"dead egg", 8, 0}, Case{"fireball", 12, 1}, Case{"pellet", 1, 1}}) {
        EnemyShot shot = makeEgg(c.type, 300, 200);
        shot.life = c.life;
        ship().bullets[0] = makeShot(305, 205, 6, 10, 1, 1);
        ship().hitEgg(&shot);
        EXPECT_TRUE(ship().bullets[0].active) << c.name;
        EXPECT_EQ(shot.life, c.life) << c.name;
    }
    ship().hitEgg(nullptr);
}

} // namespace
