// The free-alien table and the searches over the layers: carrying a level's aliens over,
// wiping, finding by kind, lightning targets and the smart bomb.
#include "game/app/GameState.h"
#include "tests/game/level/WaveTestSupport.h"

#include <array>
#include <cstring>

namespace {

using FreeAliensTest = WaveTest;

// Layers of visitors, `count` each, with formation places that tell every alien apart.
std::string visitorLayers(int layers, int count) {
    std::string source = "level\n";
    for (int i = 0; i < layers; ++i) {
        std::string slots;
        for (int j = 0; j < count; ++j)
            slots += "    alien 5 " + std::to_string(30 + j + 300 * i) + " 100\n";
        source += runningLayer(slots);
    }
    return source;
}

bool allZero(const LevelLayer& layer) {
    static const LevelLayer zero{};
    return std::memcmp(&layer, &zero, sizeof layer) == 0;
}

TEST_F(FreeAliensTest, CarryOverFillsTheTableSlotBySlotAndDropsTheSurplus) {
    ASSERT_TRUE(open(visitorLayers(2, 20)));
    alien(1, 0).active = 0;
    AlienRecord& settled = alien(0, 1);
    settled.moveState = 1;
    settled.x = 123;
    settled.pathPos = 700;
    // A slot held by an alien of the level before is kept.
    waves.freeAliens.aliens[0].kind = 4;
    waves.freeAliens.aliens[0].active = 1;

    carryOverAliens();

    // Slot 0 of layer 0, then slot 1 of both layers, and so on: 31 of the 39 fit.
    const auto& free = waves.freeAliens.aliens;
    EXPECT_EQ(free[0].kind, 4);
    EXPECT_EQ(free[1].homeX, alien(0, 0).homeX);
    EXPECT_EQ(free[2].x, 123);
    EXPECT_EQ(free[3].homeX, alien(1, 1).homeX);
    EXPECT_EQ(free[30].homeX, alien(0, 15).homeX);
    EXPECT_EQ(free[31].homeX, alien(1, 15).homeX);
    for (const AlienRecord& a : free) EXPECT_EQ(a.active, 1);
    // Moved, not copied: the old slots no longer run.
    EXPECT_EQ(alien(0, 0).active, 0);
    EXPECT_EQ(alien(1, 15).active, 0);

    // The settled alien comes over as it was; one still on its way flies to its place.
    EXPECT_EQ(free[2].moveState, 1);
    EXPECT_EQ(free[2].pathPos, 700);
    const AlienRecord& arriving = free[1];
    EXPECT_EQ(arriving.moveState, 0);
    EXPECT_EQ(arriving.stateTime, 0);
    EXPECT_EQ(arriving.pathPos, 2);
    EXPECT_EQ(arriving.originX, 850);
    EXPECT_EQ(arriving.originY, 850);
    EXPECT_GE(arriving.diveDelay, 30);
    EXPECT_LT(arriving.diveDelay, 50);
}

TEST_F(FreeAliensTest, CarriedAliensFlyOnWithoutHoldingTheLevel) {
    // Waiting off the screen at the bottom right; their places lie to the right of the ship.
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    alien 5 700 100
)")));
    carryOverAliens();
    ASSERT_TRUE(open("level\nlayer\n    trigger 100000\n" + std::string(kHoldingLayer)));
    run(150);
    // Back at its place (the formation's circle of radius 6 around it) and counted by nobody.
    const AlienRecord& carried = waves.freeAliens.aliens[0];
    EXPECT_EQ(carried.moveState, 1);
    EXPECT_NEAR(carried.x, carried.homeX + 6, 6.01);
    EXPECT_NEAR(carried.y, carried.homeY, 6.01);
    EXPECT_EQ(waves.aliveCount, 0);
}

TEST_F(FreeAliensTest, ClearingAndWiping) {
    ASSERT_TRUE(open(visitorLayers(2, 3)));
    carryOverAliens();
    clearFreeAliens();
    EXPECT_TRUE(allZero(waves.freeAliens));

    layer(0).reserved0 = 5;
    releaseLayers(false);
    EXPECT_TRUE(levelState.levelFile.pathPoints(0).empty());
    EXPECT_EQ(alien(0, 2).kind, 5);
    EXPECT_EQ(layer(0).reserved0, 5);

    releaseLayers(true);
    EXPECT_EQ(layer(0).reserved0, 0);
    for (int i = 0; i < 2; ++i) {
        for (const AlienRecord& a : layer(i).aliens) EXPECT_EQ(a.kind, 0);
    }
}

TEST_F(FreeAliensTest, FindingByKindGoesSlotBySlotAcrossTheLayers) {
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    alien 4 100 100
    alien 11 100 100
)") + runningLayer(R"(
    alien 11 100 100 active 0
    alien 11 100 100
    alien 4 100 100
)")));
    EXPECT_EQ(findLayerAlienOfKind(4), &alien(0, 0));
    EXPECT_EQ(findLayerAlienOfKind(11), &alien(0, 1));
    alien(0, 1).active = 0;
    EXPECT_EQ(findLayerAlienOfKind(11), &alien(1, 1));
    EXPECT_EQ(findLayerAlienOfKind(9), nullptr);

    waves.freeAliens.aliens[4] = alien(1, 2);
    waves.freeAliens.aliens[2] = alien(1, 2);
    waves.freeAliens.aliens[2].active = 0;
    EXPECT_EQ(findFreeAlienOfKind(4), &waves.freeAliens.aliens[4]);
    EXPECT_EQ(findFreeAlienOfKind(11), nullptr);
}

TEST_F(FreeAliensTest, ArcTargetsPreferAliensNoArcHasChosen) {
    ASSERT_TRUE(open(visitorLayers(1, 4)));
    auto place = [](AlienRecord& a, float x, float y, bool targeted) {
        a.x = x;
        a.y = y;
        a.pathPos = 10;
        a.targeted = targeted ? 1 : 0;
    };
    // Still waiting for its turn on the path: never a target.
    place(alien(0, 0), 100, 100, false);
    alien(0, 0).pathPos = 0;
    place(alien(0, 1), 800, 600, true);
    place(alien(0, 2), 400, 300, true);
    place(alien(0, 3), 800, 600, false);
    waves.freeAliens.aliens[0] = alien(0, 3);
    waves.freeAliens.aliens[0].x = 10;

    // The right and bottom edges count for an alien no arc has chosen yet ...
    EXPECT_EQ(pickArcTarget(), &alien(0, 3));
    // ... but not for one chosen already.
    alien(0, 3).targeted = 1;
    EXPECT_EQ(pickArcTarget(), &alien(0, 2));
    alien(0, 2).x = -1;
    EXPECT_EQ(pickArcTarget(), nullptr);
}

TEST_F(FreeAliensTest, SmartBombHurtsEveryAlienOnThePlayfield) {
    ASSERT_TRUE(open(visitorLayers(1, 4)));
    const std::array<float, 4> lives{25, 20, 5, 5};
    for (int j = 0; j < 4; ++j) {
        alien(0, j).life = lives[j];
        alien(0, j).pathPos = 10;
        alien(0, j).x = static_cast<float>(100 + 50 * j);
        alien(0, j).y = 100;
    }
    // Not yet past the start of its path.
    alien(0, 3).pathPos = 1;
    waves.freeAliens.aliens[0] = alien(0, 2);
    waves.freeAliens.aliens[1] = alien(0, 2);
    waves.freeAliens.aliens[1].kind = 1;
    const int scoreBefore = rig.ship().score;

    damageAllAliens();

    EXPECT_EQ(alien(0, 0).life, 5);
    EXPECT_EQ(alien(0, 0).active, 1);
    EXPECT_EQ(alien(0, 1).active, 0);
    EXPECT_EQ(alien(0, 2).active, 0);
    EXPECT_EQ(alien(0, 3).life, 5);
    EXPECT_EQ(alien(0, 3).active, 1);
    EXPECT_EQ(waves.freeAliens.aliens[0].active, 0);
    EXPECT_EQ(waves.freeAliens.aliens[1].life, 5);
    // The kills are paid.
    EXPECT_GT(rig.ship().score, scoreBefore);
}

} // namespace
