// Opening a level and preparing its layers: the messages of a level that cannot be played,
// the looks by kind, the lone carrier and the spacing of the aliens along their path.
#include "game/app/GameState.h"
#include "tests/game/level/WaveTestSupport.h"

#include <array>
#include <vector>

namespace {

using WaveStartTest = WaveTest;

TEST_F(WaveStartTest, MissingLevelFileIsReportedAndChangesNothing) {
    waves.runLayerCount = 3;
    waves.scrollCounter = 77;
    game.shakeFrames = 12;
    const std::string path = makePath("data\\levels\\missing.lvl");
    EXPECT_FALSE(openLevel(path.c_str()));
    const std::vector<RecordedMessage> expected{{"error", "level size is not matching"},
                                                {path, "error opening level"}};
    EXPECT_EQ(display.messages(), expected);
    EXPECT_EQ(waves.runLayerCount, 3);
    EXPECT_EQ(waves.scrollCounter, 77);
    EXPECT_EQ(game.shakeFrames, 0);
}

TEST_F(WaveStartTest, LevelWithoutLayersOnlyScrolls) {
    EXPECT_FALSE(open("level\nlevelLength 100\n"));
    const std::vector<RecordedMessage> expected{{"no layers in this level", ""}};
    EXPECT_EQ(display.messages(), expected);
    EXPECT_EQ(waves.runLayerCount, 0);
    EXPECT_EQ(waves.scrollCounter, 180);
    waves.aliveCount = 7;
    run(3);
    EXPECT_EQ(waves.scrollCounter, 177);
    EXPECT_EQ(waves.aliveCount, 0);
}

struct LookCase {
    int slot;
    int kind; // after preparation
    int firstFrame;
    int lastFrame;
    int frameTicks;
    int frameTick;
    std::array<float, 4> insets; // left, right, top, bottom
};

TEST_F(WaveStartTest, EachKindGetsItsPicturesPaceAndHitBox) {
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    alien 6 100 100
    alien 7 100 100
    alien 20 100 100
    alien 8 100 100
    alien 9 300 100
    alien 16 100 100 hitLeft 5 hitRight 6 hitTop 7 hitBottom 8
    alien 19 100 100 hitLeft 4 hitRight 3 hitTop 2 hitBottom 1
    alien 22 100 100
    alien 23 100 100 width 20 height 20 frame 28 firstFrame 27 lastFrame 28 frameTicks 9 frameTick 4 hitLeft 3 hitRight 3 hitTop 3 hitBottom 3
    alien 11 100 100
)")));
    const std::array<LookCase, 10> cases{{
        {0, 6, 7, 9, 8, 1, {2, 2, 2, 2}},
        {1, 7, 3, 6, 10, 0, {2, 2, 2, 2}},
        {2, 20, 29, 31, 9, 0, {2, 2, 2, 2}},
        {3, 8, 15, 15, 2, 0, {16, 16, 2, 16}},
        {4, 9, 16, 16, 2, 0, {16, 16, 2, 16}},
        {5, 16, 22, 24, 35, 1, {5, 6, 7, 8}},
        {6, 18, 25, 25, 500, 1, {4, 3, 2, 1}},
        {7, 22, 33, 33, 2, 0, {47, 47, 47, 47}},
        {8, 23, 27, 28, 2, 1, {3, 3, 3, 3}},
        {9, 11, 1, 2, 3, 0, {2, 2, 2, 2}},
    }};
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.slot);
        const AlienRecord& a = alien(0, c.slot);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.firstFrame, c.firstFrame);
        EXPECT_EQ(a.lastFrame, c.lastFrame);
        EXPECT_EQ(a.frameTicks, c.frameTicks);
        EXPECT_EQ(a.frameTick, c.frameTick);
        EXPECT_EQ((std::array{a.hitLeft, a.hitRight, a.hitTop, a.hitBottom}), c.insets);
        EXPECT_EQ(a.life, static_cast<float>(kindLife(levelState.spriteBank, c.kind)));
        EXPECT_EQ(a.maxLife, a.life);
    }
    // The animated lines start at a random picture of theirs, the others at their first.
    EXPECT_GE(alien(0, 0).frame, 7);
    EXPECT_LE(alien(0, 0).frame, 8);
    EXPECT_GE(alien(0, 1).frame, 3);
    EXPECT_LE(alien(0, 1).frame, 5);
    EXPECT_GE(alien(0, 2).frame, 29);
    EXPECT_LE(alien(0, 2).frame, 31);
    EXPECT_EQ(alien(0, 5).frame, 22);
    EXPECT_EQ(alien(0, 8).frame, 28);
}

TEST_F(WaveStartTest, BigAliensStartTheirOwnWay) {
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    alien 9 300 100
    alien 22 100 100
)")));
    const AlienRecord& sweeper = alien(0, 0);
    EXPECT_EQ(sweeper.vx, -8);
    EXPECT_EQ(sweeper.sweep, -1);
    EXPECT_EQ(sweeper.fade, 1);
    EXPECT_EQ(sweeper.power, 1);
    EXPECT_EQ(sweeper.moveState, 4);
    EXPECT_EQ(sweeper.x, 850);

    // The largest alien skips the path and comes down from above the screen.
    const AlienRecord& giant = alien(0, 1);
    EXPECT_EQ(giant.moveState, 3);
    EXPECT_EQ(giant.freeMove, 1);
    EXPECT_EQ(giant.pathPos, 99999);
    EXPECT_EQ(giant.counter, 1000);
    EXPECT_EQ(giant.x, 300);
    EXPECT_EQ(giant.y, -300);
    EXPECT_EQ(giant.homeX, 300 - giant.width / 2);
    EXPECT_EQ(giant.homeY, -300 - giant.height / 2);
    EXPECT_EQ(giant.vy, 0.5f);
    EXPECT_EQ(giant.heading, 180);
}

TEST_F(WaveStartTest, OnlyOneCarrierAtATime) {
    const std::string source = "level\n" + runningLayer(R"(
    alien 2 100 100
    alien 5 200 100
)");
    ASSERT_TRUE(open(source));
    EXPECT_EQ(alien(0, 0).active, 1);
    EXPECT_EQ(alien(0, 1).pathPos, -(alien(0, 0).height + 8));

    // A carrier still flying from the level before keeps the place; the slot leaves no room.
    waves.freeAliens.aliens[3].kind = 2;
    waves.freeAliens.aliens[3].active = 1;
    ASSERT_TRUE(open(source));
    EXPECT_EQ(alien(0, 0).active, 0);
    EXPECT_EQ(alien(0, 1).active, 1);
    EXPECT_EQ(alien(0, 1).pathPos, 0);
}

TEST_F(WaveStartTest, AliensFollowEachOtherByTheirHeightAcrossGapsAndLayers) {
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    alien 5 200 100 width 40 height 40
    alien 5 250 100 width 40 height 40
    gap
    alien 5 300 100 width 40 height 40
    empty
    alien 5 350 100 width 20 height 20.5
)") + runningLayer(R"(
    gap
    alien 5 400 100 width 40 height 40
)")));
    EXPECT_EQ(alien(0, 0).pathPos, 0);
    EXPECT_EQ(alien(0, 1).pathPos, -48);
    EXPECT_EQ(alien(0, 2).active, 0);
    EXPECT_EQ(alien(0, 3).pathPos, -144);
    EXPECT_EQ(alien(0, 5).pathPos, -192);
    // The next layer starts its line afresh, with the room the last alien left behind it.
    EXPECT_EQ(alien(1, 1).pathPos, -28);

    const AlienRecord& first = alien(0, 0);
    EXPECT_EQ(first.homeX, 180);
    EXPECT_EQ(first.homeY, 80);
    EXPECT_EQ(first.moveState, 4);
    EXPECT_EQ(first.freeMove, 0);
    EXPECT_EQ(first.x, 850);
    EXPECT_EQ(first.y, 850);
    EXPECT_EQ(first.power, 1);

    // A gap first in the level keeps the room the level starts with.
    ASSERT_TRUE(open("level\n" + runningLayer(R"(
    gap
    alien 5 200 100
)")));
    EXPECT_EQ(alien(0, 1).pathPos, -10);
}

} // namespace
