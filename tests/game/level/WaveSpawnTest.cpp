// New aliens in free layer slots: the random visitor, the reinforcement and the hatchlings,
// their slots, their kinds by level, and their size taken from a picture that may be missing
// or wider than the playfield allows.
#include "engine/audio/KSample.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/level/LevelLimits.h"
#include "tests/game/level/WaveTestSupport.h"

#include <array>
#include <cstdlib>
#include <map>
#include <set>

namespace {

using WaveSpawnTest = WaveTest;

TEST_F(WaveSpawnTest, VisitorAndReinforcementTakeTheFirstInactiveSlotAcrossTheLayers) {
    // The search takes slot 0 of each layer before slot 1 of any. The visitor therefore gets slot
    // 0 of layer 1, and the reinforcement then gets slot 1 of layer 0.
    ASSERT_TRUE(open("level\n" + runningLayer("    alien 4 200 100\n    empty\n") +
                     runningLayer("    empty\n")));
    // Planted in the slot the reinforcement will take, to show that spawning leaves maxLife as it
    // was.
    alien(0, 1).maxLife = 77;

    // The draws come in this order: the place's x, then its y, the heading, the dive delay.
    seedGameRandom(7);
    // Each draw advances the generator, so these statements must keep their order. A first draw of
    // 1000 would give x = 1000 % 720 + 45 = 325.
    const float homeX = static_cast<float>(gameRandom() % 720 + 45);
    const float homeY = static_cast<float>(gameRandom() % 180 + 20);
    const float heading = static_cast<float>(gameRandom() % 360);
    const int diveDelay = gameRandom() % 20 + 30;
    // The same seed replays the same numbers, so the visitor has to make exactly these draws first
    // and in this order.
    seedGameRandom(7);
    randomVisitor();

    const AlienRecord& visitor = alien(1, 0);
    const KGraphic* picture = spritePicture(levelState.spriteBank, 13);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(visitor.kind, 5);
    EXPECT_EQ(visitor.frame, 13);
    EXPECT_EQ(visitor.firstFrame, 13);
    EXPECT_EQ(visitor.lastFrame, 13);
    EXPECT_EQ(visitor.width, picture->getWidth());
    EXPECT_EQ(visitor.height, picture->getHeight());
    // It enters from above the screen, and its origin is set to the same point.
    EXPECT_EQ(visitor.x, 400);
    EXPECT_EQ(visitor.y, -50);
    EXPECT_EQ(visitor.originX, 400);
    EXPECT_EQ(visitor.originY, -50);
    EXPECT_EQ(visitor.homeX, homeX);
    EXPECT_EQ(visitor.homeY, homeY);
    EXPECT_EQ(visitor.heading, heading);
    EXPECT_EQ(visitor.diveDelay, diveDelay);
    EXPECT_EQ(visitor.active, 1);
    EXPECT_EQ(visitor.freeMove, 1);
    EXPECT_EQ(visitor.pathPos, 99999);
    EXPECT_EQ(visitor.moveState, 0);
    EXPECT_EQ(visitor.hitLeft, 2);
    EXPECT_EQ(visitor.hitBottom, 2);
    EXPECT_EQ(visitor.power, 1);
    // The life comes from the bank's table for the kind, not from whatever the slot held.
    EXPECT_EQ(visitor.life, static_cast<float>(kindLife(levelState.spriteBank, 5)));

    spawnReinforcement();
    const AlienRecord& reinforcement = alien(0, 1);
    EXPECT_EQ(reinforcement.kind, 8);
    EXPECT_EQ(reinforcement.frame, 15);
    EXPECT_EQ(reinforcement.x, 300);
    EXPECT_EQ(reinforcement.y, -200);
    EXPECT_EQ(reinforcement.maxLife, 77);
    EXPECT_EQ(reinforcement.life, static_cast<float>(kindLife(levelState.spriteBank, 8)));
}

TEST_F(WaveSpawnTest, FullLayersTakeNobody) {
    std::string slots;
    // Every slot is taken by an active alien of kind 4, a kind that neither the visitor (5) nor
    // the reinforcement (8) would write.
    for (int j = 0; j < kAliensPerLayer; ++j) slots += "    alien 4 200 100\n";
    ASSERT_TRUE(open("level\n" + runningLayer(slots)));
    // A copy of the last slot, where a search running off its end would be most likely to write.
    const AlienRecord before = alien(0, 31);
    randomVisitor();
    spawnReinforcement();
    EXPECT_FALSE(hatchAlien(100, 100));
    for (const AlienRecord& a : layer(0).aliens) EXPECT_EQ(a.kind, 4);
    EXPECT_EQ(alien(0, 31).pathPos, before.pathPos);
}

TEST_F(WaveSpawnTest, HatchlingsOnlyInStartedLayersAndNeverInABigAliensSlot) {
    // The first layer has free slots but has not started. In the second, slots 0 to 2 are inactive
    // but hold kinds 8, 9 and 22, and slot 3 is in use, which leaves slot 4.
    ASSERT_TRUE(open(std::string("level\n") + kHoldingLayer +
                     runningLayer("    alien 8 300 100 active 0\n    alien 9 300 100 active 0\n"
                                  "    alien 22 300 100 active 0\n    alien 5 300 100\n"
                                  "    alien 4 300 100 active 0\n")));
    ASSERT_NE(sounds.birth, nullptr);
    // Stopped beforehand, so that a playing sound can only come from this hatch.
    sounds.birth->stop();
    ASSERT_TRUE(hatchAlien(120, 210));
    const AlienRecord& hatchling = alien(1, 4);
    EXPECT_EQ(hatchling.active, 1);
    EXPECT_EQ(hatchling.x, 120);
    EXPECT_EQ(hatchling.y, 210);
    EXPECT_EQ(hatchling.freeMove, 1);
    EXPECT_EQ(hatchling.power, 1);
    EXPECT_TRUE(sounds.birth->isPlaying());
    for (int j = 0; j < 3; ++j) EXPECT_EQ(alien(1, j).active, 0);
    for (const AlienRecord& a : layer(0).aliens) EXPECT_EQ(a.active, 0);
}

// The pictures and pace a hatchling must have; equal first and last frames mean a still picture.
struct Hatchling {
    int firstFrame;
    int lastFrame;
    int frameTicks;
};

// The full set of kinds that may hatch at a level number over a background.
struct HatchCase {
    int levelNumber;
    int background;
    std::set<int> kinds;
};

TEST_F(WaveSpawnTest, HatchlingKindsGrowWithTheLevelNumber) {
    // Keyed by kind. Only 11 and 13 alternate between two pictures.
    const std::map<int, Hatchling> looks{
        {4, {12, 12, 2}},  {14, {18, 18, 2}},  {15, {19, 19, 2}}, {11, {1, 2, 3}},
        {13, {20, 21, 3}}, {17, {27, 27, 50}}, {3, {11, 11, 3}},
    };
    // Kind 17 is there at level 12 and at 23 over background 0, but not over background 2. Kind 3
    // is absent at 12 and present at 22 and 23 whatever the background.
    const std::array<HatchCase, 6> cases{{
        {1, 0, {4, 14, 15, 11, 13}},
        {11, 2, {4, 14, 15, 11, 13}},
        {12, 0, {4, 14, 15, 11, 13, 17}},
        {22, 2, {4, 14, 15, 11, 13, 3}},
        {23, 0, {4, 14, 15, 11, 13, 17, 3}},
        {23, 2, {4, 14, 15, 11, 13, 3}},
    }};
    // A started layer whose one slot is a carrier's, so that its pace is 2 before each hatch.
    ASSERT_TRUE(open("level\n" + runningLayer("    alien 2 300 100 active 0\n")));
    for (const HatchCase& c : cases) {
        SCOPED_TRACE(c.levelNumber);
        game.levelNumber = c.levelNumber;
        game.backgroundNumber = c.background;
        std::set<int> seen;
        // The kind is drawn at random, so many hatches are needed to see the whole set. Comparing
        // sets fails both on a kind that never came and on one that should not have.
        for (int k = 0; k < 300; ++k) {
            // Clearing the slot frees it for the next hatch and removes the frames of the last
            // one.
            alien(0, 0) = AlienRecord{};
            // Kinds 4, 14 and 15 are expected at this same pace, while the others have to replace
            // it.
            alien(0, 0).frameTicks = 2;
            ASSERT_TRUE(hatchAlien(100, 100));
            const AlienRecord& a = alien(0, 0);
            seen.insert(a.kind);
            // An unknown kind ends the test here, before looks.at would throw on it.
            ASSERT_EQ(looks.count(a.kind), 1u) << a.kind;
            const Hatchling& look = looks.at(a.kind);
            EXPECT_EQ(a.firstFrame, look.firstFrame);
            EXPECT_EQ(a.lastFrame, look.lastFrame);
            EXPECT_EQ(a.frame, look.firstFrame);
            EXPECT_EQ(a.frameTicks, look.frameTicks);
            EXPECT_EQ(a.frameTick, 0);
        }
        EXPECT_EQ(seen, c.kinds);
    }
}

// A blank 32-bit Targa of the given size.
std::string targa(int width, int height) {
    // An 18-byte header with sizes stored low byte first: width 900 is 3 * 256 + 132, so byte 12
    // holds 132 and byte 13 holds 3. Type 2 is uncompressed true colour.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes.append(static_cast<std::size_t>(width * height * 4), '\x7f');
    return bytes;
}

TEST_F(WaveSpawnTest, SizeFromAMissingOrTooWidePicture) {
    ASSERT_TRUE(open("level\n" + runningLayer("    empty\n") + kHoldingLayer));
    // Wider than the playfield leaves room for a formation place: as wide as there is room.
    folder.writeFile("data/wide.tga", targa(900, 3));
    auto wide = std::make_unique<KGraphic>();
    wide->loadPicture(makePath("data\\wide.tga"), true, true);
    // Makes sure the picture was loaded, since a failed load would make the width limit below
    // meaningless.
    ASSERT_EQ(wide->getWidth(), 900);
    // Picture 13 is the one a visitor wears, so the next one takes its size from here.
    levelState.spriteBank.pictures[13] = std::move(wide);
    randomVisitor();
    EXPECT_EQ(alien(0, 0).width, kMaxAlienWidth);
    // Only the width is limited; the height is not scaled along with it.
    EXPECT_EQ(alien(0, 0).height, 3);

    // This empties the pictures but not the table of lives, so the next visitor still gets its
    // life.
    freeSpriteBank(levelState.spriteBank);
    // Gives the slot back, so that the second visitor lands in the same place.
    alien(0, 0).active = 0;
    randomVisitor();
    EXPECT_EQ(alien(0, 0).width, 0);
    EXPECT_EQ(alien(0, 0).height, 0);
    // Nothing to draw: it flies to its place and circles there all the same.
    run(150);
    EXPECT_EQ(alien(0, 0).active, 1);
    EXPECT_EQ(alien(0, 0).moveState, 1);
}

} // namespace
