/*
 * Steps the ship's lightning arcs a frame at a time and checks how they lock on, charge, drain and
 * let go. Most tests open an arena, place an alien and call holdFire, then read the arc records,
 * the alien's life and the volumes in shipState. An arc gains 0.05 charge a frame and, once at 1,
 * takes 0.1 life a frame; the expected numbers follow from these two rates.
 */
#include "game/app/GameRandom.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/CombatFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The first held frame locks the arcs on; twenty more bring them to their target.
constexpr int kFramesToConnect = 21;

class LightningTest : public CombatFixture {
protected:
    void holdFire(int frames) {
        for (int k = 0; k < frames; ++k) ship().arcStep(true);
    }
    // The charge is compared with exactly 1, so a sum that ended on a rounded neighbour of 1 would
    // not count as connected.
    int connectedArcs() {
        return static_cast<int>(std::ranges::count_if(
            ship().arcs, [](const ArcRecord& arc) { return arc.target && arc.charge == 1; }));
    }
};

TEST_F(LightningTest, WithNoAliensTheArcsNeverChargeAndOnlyTheHumRises) {
    openArena(0);
    // The hum gains one a frame, so 49 frames give 49; the next 30 stop at the ceiling of 50.
    holdFire(49);
    EXPECT_EQ(shipState.octopusVolume, 49);
    holdFire(30);
    EXPECT_EQ(shipState.octopusVolume, 50);
    for (const ArcRecord& arc : ship().arcs) {
        EXPECT_EQ(arc.charge, 0);
        EXPECT_EQ(arc.target, nullptr);
    }
}

TEST_F(LightningTest, ArcsReachTheirTargetAfterTwentyFramesAndDrainIt) {
    openArena(1);
    AlienRecord& alien = arenaAlien(0, 4, 380, 200);
    holdFire(kFramesToConnect - 1);
    EXPECT_EQ(alien.life, 100);
    EXPECT_EQ(connectedArcs(), 0);
    holdFire(1);
    EXPECT_EQ(connectedArcs(), 5);
    // Contact drains in the very frame it is made: five arcs at 0.1 each take 0.5 from 100.
    EXPECT_NEAR(alien.life, 99.5f, 1e-4);
    EXPECT_EQ(particleKinds()[11], 5);
    EXPECT_TRUE(alien.targeted);
}

TEST_F(LightningTest, TheTwinDoublesTheArcs) {
    struct Case {
        int shipCount;
        int arcs;
    };
    for (const Case c : {Case{1, 5}, Case{2, 10}}) {
        ship().resetForNewGame(1);
        ship().shipCount = c.shipCount;
        openArena(1);
        AlienRecord& alien = arenaAlien(0, 4, 380, 200);
        // Thirty frames hold ten of contact, the connecting one included, so the life lost equals
        // the arc count: 10 x 5 x 0.1 = 5 alone, 10 x 10 x 0.1 = 10 with the twin.
        holdFire(kFramesToConnect + 9);
        EXPECT_EQ(connectedArcs(), c.arcs) << c.shipCount;
        EXPECT_NEAR(alien.life, 100 - static_cast<float>(c.arcs), 1e-3) << c.shipCount;
        for (std::size_t i = static_cast<std::size_t>(c.arcs); i < ship().arcs.size(); ++i) {
            EXPECT_EQ(ship().arcs[i].charge, 0) << i;
        }
    }
}

TEST_F(LightningTest, ATargetLeavingThePlayfieldDropsItsArcs) {
    openArena(1);
    AlienRecord& alien = arenaAlien(0, 4, 380, 200);
    holdFire(kFramesToConnect);
    alien.x = 820;
    holdFire(1);
    EXPECT_FALSE(alien.targeted);
    for (int i = 0; i < 5; ++i) {
        const ArcRecord& arc = ship().arcs[static_cast<std::size_t>(i)];
        EXPECT_EQ(arc.target, nullptr) << i;
        EXPECT_EQ(arc.endX, 820) << i;
        EXPECT_EQ(arc.endY, 200) << i;
    }
    // The life is sampled only after this step; the five frames that follow must leave it alone
    // although fire is still held.
    holdFire(1);
    const float life = alien.life;
    holdFire(5);
    EXPECT_EQ(alien.life, life);
    for (int i = 0; i < 5; ++i) {
        const ArcRecord& arc = ship().arcs[static_cast<std::size_t>(i)];
        // Seven steps have run since the alien left, yet the charge is down by six times 0.05, 1 -
        // 0.3 = 0.7, so one of them takes nothing.
        EXPECT_NEAR(arc.charge, 0.7, 1e-9) << i;
        // Still reaching for the last place the alien was seen.
        EXPECT_EQ(arc.endX, 820) << i;
    }
}

TEST_F(LightningTest, ReleasingFireForOneFrameCostsOneFrameOfContact) {
    openArena(1);
    AlienRecord& alien = arenaAlien(0, 4, 380, 200);
    holdFire(kFramesToConnect);
    const float life = alien.life;
    ship().arcStep(false);
    EXPECT_EQ(alien.life, life);
    EXPECT_FALSE(alien.targeted);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(ship().arcs[static_cast<std::size_t>(i)].charge, 0.95) << i;
    }
    EXPECT_EQ(connectedArcs(), 0);
    // One step brings 0.95 back to 1 and drains in the same frame.
    holdFire(1);
    EXPECT_EQ(connectedArcs(), 5);
    EXPECT_NEAR(alien.life, life - 0.5f, 1e-4);
}

TEST_F(LightningTest, WithoutTheLightningSelectedTheFireButtonIsIgnored) {
    openArena(1);
    arenaAlien(0, 4, 380, 200);
    holdFire(kFramesToConnect);
    hold({usbkey::kLeftCtrl});
    ship().maxPowerMode = false;
    // Each call takes the fire key from the devices and moves the arcs one step. With the mode off
    // the held key counts as released, so the contact breaks, and a single step with it on
    // restores it.
    ship().updateMaxPower();
    EXPECT_EQ(connectedArcs(), 0);
    ship().maxPowerMode = true;
    ship().updateMaxPower();
    EXPECT_EQ(connectedArcs(), 5);
    hold({});
    ship().updateMaxPower();
    EXPECT_EQ(connectedArcs(), 0);
}

TEST_F(LightningTest, ACarrierKilledByTheLightningStartsTheRescueAndPaysOnce) {
    openArena(1);
    AlienRecord& carrier = arenaAlien(0, 2, 380, 200);
    carrier.carriesShip = 1;
    // Less than one frame's drain of 0.5, so the first frame of contact kills: 0.25, 0.15, 0.05,
    // and the third arc takes it below 0.
    carrier.life = 0.25f;
    ship().energy = 50;
    ship().score = 0;
    holdFire(kFramesToConnect);
    EXPECT_FALSE(carrier.active);
    EXPECT_TRUE(carrier.killedByPlayer);
    EXPECT_TRUE(ship().returnActive);
    EXPECT_TRUE(ship().captureActive);
    // Five arcs were on it; the one that killed it paid.
    EXPECT_EQ(ship().score, 50);
    holdFire(1);
    EXPECT_EQ(ship().score, 50);
    for (const ArcRecord& arc : ship().arcs) EXPECT_EQ(arc.target, nullptr);
}

TEST_F(LightningTest, AnAlienShotDeadElsewhereIsNotPaidAgainByTheArcs) {
    openArena(1);
    AlienRecord& alien = arenaAlien(0, 4, 380, 200);
    ship().energy = 50;
    holdFire(kFramesToConnect);
    // What a shot does in the wave runtime's frame, before the lightning's turn.
    alien.life = -1;
    alien.active = 0;
    ship().score = 0;
    holdFire(1);
    EXPECT_EQ(ship().score, 0);
    EXPECT_FALSE(alien.active);
    EXPECT_EQ(alien.life, -1);
}

TEST_F(LightningTest, TheContactSoundComesBackAtOnceAfterALongIdleTime) {
    openArena(1);
    holdFire(1000);
    // The volume rests at -1 and must not sink further while idle, or it would need as long to
    // climb back.
    EXPECT_EQ(shipState.pumpVolume, -1);
    arenaAlien(0, 4, 380, 200);
    holdFire(1 + kFramesToConnect);
    // The arcs pick the alien up on their next idle frame, then connect.
    EXPECT_GT(shipState.pumpVolume, 0);
    holdFire(20);
    EXPECT_EQ(shipState.pumpVolume, 50);
}

TEST_F(LightningTest, ReleasedFireFadesTheHumToRest) {
    openArena(0);
    holdFire(10);
    for (int k = 0; k < 30; ++k) ship().arcStep(false);
    EXPECT_EQ(shipState.octopusVolume, -1);
}

TEST_F(LightningTest, ArcsStartAfreshInTheirRandomOrder) {
    seedGameRandom(3);
    int expected[10][3];
    for (auto& draws : expected) {
        for (int& draw : draws) draw = gameRandom();
    }
    // The same seed makes initArcs repeat the recorded draws, three an arc in the order
    // phaseSpeed, wanderX, wanderY. A number drawn in between would shift them all.
    seedGameRandom(3);
    AlienRecord old = makeAlien(4, 300, 100);
    ship().arcs[4].target = &old;
    ship().arcs[4].charge = 1;
    ship().arcs[4].phase = 3;
    ship().initArcs();
    for (std::size_t i = 0; i < 10; ++i) {
        const ArcRecord& arc = ship().arcs[i];
        EXPECT_TRUE(arc.active);
        EXPECT_EQ(arc.target, nullptr);
        EXPECT_EQ(arc.charge, 0);
        EXPECT_EQ(arc.phase, 0);
        EXPECT_DOUBLE_EQ(arc.phaseSpeed, (expected[i][0] % 150 + 2) / 1000.0) << i;
        EXPECT_EQ(arc.wanderX, expected[i][1] % 620 + 5) << i;
        EXPECT_EQ(arc.wanderY, expected[i][2] % 450 + 5) << i;
    }
}

} // namespace
