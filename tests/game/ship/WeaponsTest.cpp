/*
 * Checks the ship's guns: which weapon the energy selects, what each volley spawns, how shots move
 * and leave, and when a spawn is refused. Most tests call arm to set up a known ship, then fire
 * and updateShots, and compare the shot pools. shotCount ties these together: updateShots recounts
 * it as one more than the active shots, each spawn raises it, and a spawn is refused once it
 * exceeds the limit.
 */
#include "engine/audio/KSample.h"
#include "game/app/SoundState.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/ShipFixture.h"

#include <vector>

namespace {

using WeaponsTest = ShipFixture;

// Compared with exact float equality, so the expected positions and speeds must be the very values
// the guns produce.
struct Spawned {
    float x;
    float y;
    float vx;
    float vy;
    bool operator==(const Spawned&) const = default;
};

// Keeps the order of the pool, so comparing the result with a list also checks the order in which
// the shots were spawned.
template <std::size_t N> std::vector<Spawned> spawned(const std::array<ShotRecord, N>& pool) {
    std::vector<Spawned> shots;
    for (const ShotRecord& s : pool) {
        if (s.active) shots.push_back({s.x, s.y, s.vx, s.vy});
    }
    return shots;
}

// A ship at (100, 300) with the weapon given, after one shot step (shotCount 1).
void arm(PlayerShip& ship, std::uint8_t kind, std::uint8_t level, bool twin, int limit = 60) {
    // The reset comes first because it would undo the fields set below. It also leaves the pools
    // empty, so a loop over cases sees only the shots of its own case.
    ship.resetForNewGame(1);
    ship.x = 100;
    ship.y = 300;
    ship.weaponKind = kind;
    ship.weaponLevel = level;
    ship.shotLimit = limit;
    ship.twin = twin;
    ship.shipCount = twin ? 2 : 1;
    ship.updateShots();
}

TEST_F(WeaponsTest, TheBarValuePicksTheWeaponAndAThresholdBelongsToTheRowEndingThere) {
    struct Case {
        float bar;
        int kind;
        int level;
        int limit;
    };
    const Case cases[] = {
        {1, 0, 0, 4},    {200, 0, 1, 12}, {207, 0, 1, 12}, {208, 1, 0, 8}, {300, 1, 2, 14},
        {301, 1, 2, 16}, {302, 3, 0, 3},  {401, 3, 2, 6},  {402, 4, 0, 2}, {525, 4, 2, 6},
        {526, 2, 0, 2},  {782, 2, 2, 9},  {783, 5, 2, 6},  {799, 5, 2, 6},
    };
    for (const Case& c : cases) {
        ship().resetForNewGame(1);
        // The bar value is the energy times 8. Dividing by a power of two is exact in a float, so
        // each threshold is hit exactly: 207 is still kind 0 and 208 is kind 1. The kinds do not
        // rise with the bar; 526 gives 2, after 3 and 4.
        ship().energy = c.bar / 8;
        ship().updateStatus();
        EXPECT_EQ(ship().weaponKind, c.kind) << c.bar;
        EXPECT_EQ(ship().weaponLevel, c.level) << c.bar;
        EXPECT_EQ(ship().shotLimit, c.limit) << c.bar;
        EXPECT_EQ(ship().maxPowerMode, c.kind == 5) << c.bar;
    }
}

TEST_F(WeaponsTest, TheLightningHoldsUntilTheBarFallsTo663AndCostsEnergyMeanwhile) {
    ship().energy = 100;
    ship().updateStatus();
    ASSERT_TRUE(ship().maxPowerMode);
    EXPECT_FLOAT_EQ(ship().energy, 100 - 0.01f);
    // The lightning starts at 783 but ends only at 663, so a bar of 664 lies in the band where the
    // weapon depends on what was on before.
    ship().energy = 664.0f / 8;
    ship().updateStatus();
    EXPECT_EQ(ship().weaponKind, 2);
    EXPECT_TRUE(ship().maxPowerMode) << "kind 2 is read while the lightning goes on";
    ship().fire();
    EXPECT_EQ(activeShots(ship().fireballs), 0) << "the shots wait while the lightning is on";
    ship().energy = 663.0f / 8;
    ship().updateStatus();
    EXPECT_FALSE(ship().maxPowerMode);
    // The step that ends the lightning no longer charges its 0.01.
    EXPECT_FLOAT_EQ(ship().energy, 663.0f / 8);
}

TEST_F(WeaponsTest, TheShotLimitCountsBulletsOnScreenForEachShip) {
    for (const bool twin : {false, true}) {
        arm(ship(), 0, 0, twin, 4);
        // With a limit of 4, shotCount runs from 1 to 5 as four needles leave, and 5 is refused.
        // The twin doubles the limit, so eight fit.
        for (int volley = 0; volley < 5; ++volley) ship().fire();
        EXPECT_EQ(activeShots(ship().bullets), twin ? 8 : 4) << twin;
        ship().updateShots();
        ship().fire();
        EXPECT_EQ(activeShots(ship().bullets), twin ? 8 : 4) << twin << ": still full";
    }
}

TEST_F(WeaponsTest, ALevelTwoNeedleVolleyWithTheTwinComesInItsOrder) {
    arm(ship(), 0, 2, true);
    ship().fire();
    // The straight pairs of both ships come first, then the ship's slanted needles, then the
    // twin's. The twin's guns lie 41 to the right: 113 becomes 154 and 102 becomes 143.
    const std::vector<Spawned> expected = {
        {113, 305, 0, -6},  {127, 305, 0, -6}, {154, 305, 0, -6},  {168, 305, 0, -6},
        {102, 326, -1, -6}, {138, 326, 1, -6}, {102, 326, -2, -6}, {138, 326, 2, -6},
        {143, 326, -1, -6}, {179, 326, 1, -6}, {143, 326, -2, -6}, {179, 326, 2, -6},
    };
    EXPECT_EQ(spawned(ship().bullets), expected);
    // One to start with plus the twelve needles.
    EXPECT_EQ(ship().shotCount, 13);
}

TEST_F(WeaponsTest, EachKindFiresItsVolley) {
    struct Case {
        std::uint8_t kind;
        std::uint8_t level;
        std::vector<Spawned> bullets;
        std::vector<Spawned> fireballs;
        std::vector<Spawned> beams;
        std::vector<Spawned> bolts;
    };
    const Case cases[] = {
        {0,
         1,
         {{113, 305, 0, -6}, {127, 305, 0, -6}, {102, 326, -1, -6}, {138, 326, 1, -6}},
         {},
         {},
         {}},
        {1, 0, {{113, 305, 0, -6}, {127, 305, 0, -6}}, {}, {}, {}},
        {2, 1, {}, {{115, 295, 0, 1.5f}}, {}, {}},
        {2, 2, {}, {{115, 295, 0, 1.5f}, {100, 320, 0, 2}, {130, 320, 0, 2}}, {}, {}},
        {3, 2, {{110, 295, 0, -8}}, {}, {}, {}},
        {4, 0, {}, {}, {{111, 295, 0, -6}, {124, 295, 0, -6}}, {}},
        {4,
         2,
         {},
         {},
         {{111, 295, 0, -6}, {124, 295, 0, -6}},
         {{105, 300, 0, -5}, {133, 300, 0, -5}}},
        {5, 2, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        arm(ship(), c.kind, c.level, false);
        ship().fire();
        // Widened to int because a std::uint8_t would be printed as a character in a failure
        // message.
        const int kind = c.kind;
        EXPECT_EQ(spawned(ship().bullets), c.bullets) << kind;
        EXPECT_EQ(spawned(ship().fireballs), c.fireballs) << kind;
        EXPECT_EQ(spawned(ship().laserBeams), c.beams) << kind;
        EXPECT_EQ(spawned(ship().laserBolts), c.bolts) << kind;
    }
}

TEST_F(WeaponsTest, WithTheTwinTheLaserVolleysAlternateBetweenTheShips) {
    arm(ship(), 4, 0, true);
    // The toggle decides whose turn it is and lasts beyond a volley, so it is set here to make the
    // twin fire first.
    shipState.laserBoltToggle = 0;
    ship().fire();
    EXPECT_EQ(spawned(ship().laserBolts),
              (std::vector<Spawned>{{152, 295, 0, -6}, {165, 295, 0, -6}}));
    // Empties the pools but leaves the toggle alone, so the next volley is the ship's own.
    ship().clearShots();
    ship().fire();
    EXPECT_EQ(spawned(ship().laserBolts),
              (std::vector<Spawned>{{111, 295, 0, -4}, {124, 295, 0, -4}}));
    EXPECT_EQ(activeShots(ship().laserBeams), 0);
}

TEST_F(WeaponsTest, BeamsStayOnTheGunsUntilPastTheNoseAndAThirdIsRefused) {
    arm(ship(), 4, 0, false);
    ship().fire();
    ASSERT_EQ(activeShots(ship().laserBeams), 2);
    sounds.laser->stop();
    ship().fire();
    EXPECT_EQ(activeShots(ship().laserBeams), 2) << "two beams are still attached";
    EXPECT_TRUE(sounds.laser->isPlaying()) << "the laser sound starts all the same";
    EXPECT_EQ(ship().freeLaserBeamSlots(), 2);

    // A beam leaves 5 above the ship, 171 long, and rises 6 a frame: its lower end passes
    // the nose (ship y + 10) after 26 frames.
    for (int frame = 1; frame <= 26; ++frame) {
        ship().x = 100 + static_cast<float>(frame);
        ship().updateShots();
        // The lower end starts at 295 + 171 = 466. After 25 frames it is at 316, still below the
        // nose at 310; after 26 it is at 310 and the beam lets go. Until then the beams follow the
        // ship's x, which is why the ship moves each frame.
        if (frame < 26) {
            EXPECT_TRUE(ship().laserBeams[0].attached) << frame;
            EXPECT_EQ(ship().laserBeams[0].x, ship().x + 11) << frame;
            EXPECT_EQ(ship().laserBeams[1].x, ship().x + 24) << frame;
        }
    }
    EXPECT_FALSE(ship().laserBeams[0].attached);
    EXPECT_FALSE(ship().laserBeams[1].attached);
    // With the first pair detached two more may attach, which fills the four slots.
    ship().fire();
    EXPECT_EQ(activeShots(ship().laserBeams), 4);
    EXPECT_EQ(ship().freeLaserBeamSlots(), 0);
}

TEST_F(WeaponsTest, ShotsLeaveAtTheEdgesOfThePlayfield) {
    struct Case {
        float x;
        float y;
        bool stays;
    };
    // Bullets 10 high, not moving.
    const Case cases[] = {{100, -10, true},    {100, -10.5f, false}, {100, 599.5f, true},
                          {100, 600, false},   {0, 300, true},       {-0.5f, 300, false},
                          {799.5f, 300, true}, {800, 300, false}};
    for (const Case& c : cases) {
        // The shot goes if its lower edge is above 0, its y has reached 600, or its x is outside 0
        // to 800. At y -10 the lower edge is at 0 and it stays; at -10.5 it goes.
        ship().clearShots();
        ShotRecord& bullet = ship().bullets[7];
        bullet = ShotRecord{};
        bullet.active = true;
        bullet.x = c.x;
        bullet.y = c.y;
        bullet.height = 10;
        ship().updateShots();
        EXPECT_EQ(bullet.active, c.stays) << c.x << "," << c.y;
        EXPECT_EQ(ship().shotCount, c.stays ? 2 : 1) << c.x << "," << c.y;
    }
}

TEST_F(WeaponsTest, FireballsDriftDownThenClimbToTheirTopSpeed) {
    arm(ship(), 2, 2, false);
    ship().fire();
    // At the 0.2 a step seen at level 0 below, going from 1.5 to -8.5 takes 50 steps, so 60 are
    // enough to show that the speed stops there.
    for (int frame = 0; frame < 60; ++frame) ship().updateShots();
    EXPECT_FLOAT_EQ(ship().fireballs[0].vy, -8.5f);
    EXPECT_FLOAT_EQ(ship().fireballs[1].vy, -7);
    EXPECT_FLOAT_EQ(ship().fireballs[2].vy, -7);
    arm(ship(), 2, 0, false);
    ship().fire();
    ship().updateShots();
    EXPECT_FLOAT_EQ(ship().fireballs[0].vy, 1.3f);
    // The speed changes before the shot moves, so the first move already uses 1.3 and not 1.5.
    EXPECT_FLOAT_EQ(ship().fireballs[0].y, 295 + 1.3f);
}

TEST_F(WeaponsTest, ASpawnRefusedByTheLimitIsSilentOneRefusedByAFullPoolIsNot) {
    arm(ship(), 0, 0, false, 4);
    ship().shotCount = 5;
    sounds.shot->stop();
    ship().spawnNeedle(10, 10, 0, -6);
    EXPECT_FALSE(sounds.shot->isPlaying());
    EXPECT_EQ(activeShots(ship().bullets), 0);

    // With the limit out of the way, only the full pool can refuse the next needle. The sound
    // starts before a slot is looked for, so it is heard although nothing is spawned.
    ship().shotLimit = 1000;
    for (ShotRecord& bullet : ship().bullets) bullet.active = true;
    ship().shotCount = 61;
    ship().spawnNeedle(10, 10, 0, -6);
    EXPECT_TRUE(sounds.shot->isPlaying());
    EXPECT_EQ(ship().shotCount, 61) << "nothing was taken";
}

TEST_F(WeaponsTest, AFireballVolleyPlaysTheNextFireballCopyWhileUnderTheLimit) {
    arm(ship(), 2, 0, false, 2);
    sounds.fireballRotation = 0;
    ship().fire();
    // The rotation moves on before the sound is chosen, so from 0 the second copy plays.
    EXPECT_EQ(sounds.fireballRotation, 1);
    EXPECT_TRUE(sounds.fireball2->isPlaying());
    ship().shotCount = 3;
    ship().fire();
    EXPECT_EQ(sounds.fireballRotation, 1) << "over the limit: no sound, no fireball";
    EXPECT_EQ(activeShots(ship().fireballs), 1);
}

TEST_F(WeaponsTest, ClearingEmptiesEveryPoolAndStartsTheArcsAfresh) {
    arm(ship(), 4, 2, false);
    // This volley fills the beam and bolt pools; the two direct spawns below fill the others, so
    // none is empty before the clearing.
    ship().fire();
    ship().spawnNeedle(10, 10, 0, -6);
    ship().spawnFireball(10, 10, 0, 2);
    ship().arcs[3].active = false;
    ship().clearShots();
    EXPECT_EQ(activeShots(ship().bullets) + activeShots(ship().fireballs) +
                  activeShots(ship().laserBeams) + activeShots(ship().laserBolts),
              0);
    EXPECT_TRUE(std::ranges::all_of(ship().arcs, [](const ArcRecord& a) { return a.active; }));
}

TEST_F(WeaponsTest, ABeamGrowingOutOfTheGunsIsCutAtTheNose) {
    arm(ship(), 4, 0, false);
    ship().x = 300;
    ship().y = 300;
    ship().fire();
    // Black must come before updateShots, which draws the beam as well as moving it. Uncut, the
    // beam would reach down to 289 + 171 = 460, inside the second rectangle checked.
    clearToBlack();
    ship().updateShots();
    // The first beam is now at (311, 289); the nose is at y 310.
    EXPECT_TRUE(anythingDrawn(311, 289, 10, 21));
    EXPECT_FALSE(anythingDrawn(305, 311, 40, 150));
}

} // namespace
