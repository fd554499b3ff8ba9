/*
 * Drives the ship's background frame by frame through bgState: 0 fades out and loads, 1 fades in,
 * 2 is steady. updateBackground moves that state on, while drawBackground advances the scroll
 * offsets, scroll step and alert tint as it paints, so even a single draw changes what the next
 * one shows. The tests therefore settle the background first and, before comparing pixels, put the
 * scroll positions in shipState back to zero.
 */
#include "engine/platform/video/OpenGL.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/ShipFixture.h"

#include <vector>

namespace {

using BackgroundTest = ShipFixture;

// A row of the playfield as 0xRRGGBB values.
std::vector<unsigned> playfieldRow(TestDisplay& display, int y) {
    // One sample every 16 pixels gives 50 colours, enough to compare two drawings without reading
    // the whole row.
    std::vector<unsigned> colours;
    for (int x = 0; x < 800; x += 16) colours.push_back(display.pixel(x, y));
    return colours;
}

// With 0xRRGGBB values, shift 16 gives red, 8 gives green and 0 gives blue.
unsigned channel(unsigned colour, int shift) {
    return (colour >> shift) & 0xff;
}

// Brings the background to its steady state: the fade-in of a new game is 20 frames.
void settle(PlayerShip& ship, int number) {
    for (int frame = 0; frame < 20; ++frame) ship.updateBackground(number, 1);
}

// A change-over as a level load starts it, run to its end.
void changeTo(PlayerShip& ship, int number) {
    // State 0 begins the fade-out. The first 20 calls end with the new picture loaded and bgState
    // 1, and settle then takes it to 2; without that second half the picture would still be fading
    // in.
    ship.bgState = 0;
    for (int frame = 0; frame < 20; ++frame) ship.updateBackground(number, 1);
    settle(ship, number);
}

// One frame drawn from the same scroll positions every time.
void drawFromTheTop(PlayerShip& ship) {
    // drawBackground moves these positions on, so two drawings can be compared pixel by pixel only
    // if both start from the same values.
    shipState.bgOffset = shipState.waterOffset = shipState.lavaOffset = 0;
    shipState.lavaPhase = 0;
    ship.bgScrollStep = 1;
    ship.drawBackground();
}

// Frame 20 is the boundary in both halves: the load happens within the last fade-out frame, and
// the last fade-in frame already reports the steady state.
TEST_F(BackgroundTest, ANewGameFadesInAndAChangeOverFadesOutLoadsAndFadesIn) {
    EXPECT_EQ(ship().bgCurrent, 0);
    EXPECT_EQ(ship().bgState, 1);
    settle(ship(), 0);
    EXPECT_EQ(ship().bgState, 2);
    EXPECT_EQ(ship().bgBrightness, 1);

    struct Case {
        int number;
        bool water;
        bool lava;
    };
    // Each number differs from the background shown before it, starting from 0, so every case
    // needs a real load. The last one also has to clear both layer flags again.
    const Case cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        ship().bgState = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            // The level asks for speed 2 here, so that a scrollMode of 1 can only come from the
            // change-over itself.
            ship().updateBackground(c.number, 2);
            EXPECT_EQ(ship().scrollMode, 1) << "the change-over scrolls at the normal speed";
            EXPECT_EQ(ship().bgState, frame < 20 ? 0 : 1) << c.number << " frame " << frame;
        }
        EXPECT_EQ(ship().bgCurrent, c.number);
        EXPECT_EQ(ship().waterOverlay, c.water);
        EXPECT_EQ(ship().lavaUnderlay, c.lava);
        EXPECT_GT(ship().bgPicture->getWidth(), 0);
        ASSERT_TRUE(ship().bgSecondPicture) << c.number;
        EXPECT_GT(ship().bgSecondPicture->getHeight(), 0) << c.number;
        for (int frame = 1; frame <= 20; ++frame) {
            ship().updateBackground(c.number, 2);
            EXPECT_EQ(ship().bgState, frame < 20 ? 1 : 2) << c.number << " frame " << frame;
        }
        EXPECT_EQ(ship().bgBrightness, 1);
        // The requested speed is checked after one further frame, which is the first to begin in
        // the steady state.
        ship().updateBackground(c.number, 2);
        EXPECT_EQ(ship().scrollMode, 2) << "steady: the level's own speed";
    }
}

// A pending change-over has to wait for live effects without using up its fade: the 100 blocked
// frames leave brightness and scroll mode alone, and the full 20 frames are still needed
// afterwards.
TEST_F(BackgroundTest, NothingChangesWhileParticlesWormsOrWordsAreAlive) {
    settle(ship(), 0);
    ship().bgState = 0;
    ship().scrollMode = 2;
    fx().liveCount = 1;
    // The argument 0 differs from the scrollMode of 2 set above, so a blocked call that wrote
    // either the requested or the normal speed would be noticed.
    for (int frame = 0; frame < 100; ++frame) ship().updateBackground(1, 0);
    EXPECT_EQ(ship().bgState, 0);
    EXPECT_EQ(ship().bgBrightness, 1);
    EXPECT_EQ(ship().scrollMode, 2);
    fx().liveCount = 0;
    for (int frame = 0; frame < 20; ++frame) ship().updateBackground(1, 0);
    EXPECT_EQ(ship().bgCurrent, 1);
}

// The frame counts follow from the step sizes. Speeding up gains 0.025 a frame, so 0.4 to 4 takes
// 3.6 / 0.025 = 144 frames. Slowing from 8 loses 0.005 a frame towards 4 (800 frames) and 0.01 a
// frame towards 0.4 (760 frames). A step below 0.4 is lifted to 0.4 at once.
TEST_F(BackgroundTest, TheScrollStepEasesBetweenItsThreeSpeeds) {
    struct Case {
        float mode;
        float from;
        int frames;
        float low;
        float high;
    };
    const Case cases[] = {
        // Normal speed is reached after 144 frames and then held within a step of 4.
        {1, 0.4f, 143, 3.97f, 3.98f},
        {1, 0.4f, 300, 3.99f, 4.021f},
        {2, 0.4f, 303, 7.97f, 7.98f},
        {2, 0.4f, 304, 8, 8.001f},
        {2, 8, 100, 8, 8.001f},
        // Slowing from fast to normal takes 800 frames, to slow at most 760.
        {1, 8, 780, 4.09f, 4.11f},
        {1, 8, 800, 3.99f, 4.021f},
        {0, 8, 700, 0.99f, 1.01f},
        {0, 8, 760, 0.4f, 0.4f},
        {0, 0.1f, 1, 0.4f, 0.4f},
    };
    settle(ship(), 0);
    for (const Case& c : cases) {
        // Mode and step are written directly and only drawBackground is called, because
        // updateBackground would overwrite scrollMode in the steady state.
        ship().scrollMode = c.mode;
        ship().bgScrollStep = c.from;
        for (int frame = 0; frame < c.frames; ++frame) ship().drawBackground();
        EXPECT_GE(ship().bgScrollStep, c.low) << c.mode << " from " << c.from << " " << c.frames;
        EXPECT_LE(ship().bgScrollStep, c.high) << c.mode << " from " << c.from << " " << c.frames;
    }
}

TEST_F(BackgroundTest, TheBackgroundScrollsDownAndWrapsAfterOnePictureHeight) {
    settle(ship(), 0);
    ship().scrollMode = 3; // no easing
    ship().bgScrollStep = 7;
    shipState.bgOffset = 0;
    const float height = ship().bgPicture->getHeight();
    // The cast drops the remainder, so this many steps of 7 stay within the picture height and one
    // more goes past it. The wrap then restarts at exactly 0 and does not carry the excess over.
    const int frames = static_cast<int>(height / 7);
    for (int frame = 0; frame < frames; ++frame) ship().drawBackground();
    EXPECT_FLOAT_EQ(shipState.bgOffset, 7.0f * static_cast<float>(frames));
    ship().drawBackground();
    EXPECT_EQ(shipState.bgOffset, 0);
}

TEST_F(BackgroundTest, TheRedAlertReachesHalfAndTintsJungleAndSeaButNotTheVolcano) {
    for (const int number : {1, 2, 0}) {
        changeTo(ship(), number);
        ship().alertTint = 1;
        // A speed of 0 holds the tint still, since the draw used for the comparison would
        // otherwise move it.
        ship().alertTintSpeed = 0;
        drawFromTheTop(ship());
        const std::vector<unsigned> plain = playfieldRow(display, 200);

        ship().alertTintSpeed = -0.01f;
        // Fifty steps of 0.01 bring the tint from 1 to about 0.5, but rounding can leave it
        // slightly off. The extra draw below must land on exactly 0.5, which shows that the tint
        // is held at that limit.
        for (int frame = 0; frame < 50; ++frame) ship().drawBackground();
        EXPECT_NEAR(ship().alertTint, 0.5f, 1e-5f);
        ship().drawBackground();
        EXPECT_EQ(ship().alertTint, 0.5f);
        ship().alertTintSpeed = 0;
        drawFromTheTop(ship());
        const std::vector<unsigned> alert = playfieldRow(display, 200);

        if (number == 2) {
            EXPECT_EQ(alert, plain) << "the rock is drawn in white over the lava";
            continue;
        }
        // Red must stay equal while green and blue may only fall. A sample with no green to lose
        // cannot change, so one darker sample is enough to prove the tint.
        bool redder = false;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_LE(channel(alert[i], 8), channel(plain[i], 8)) << number << " at " << i;
            EXPECT_LE(channel(alert[i], 0), channel(plain[i], 0)) << number << " at " << i;
            EXPECT_EQ(channel(alert[i], 16), channel(plain[i], 16)) << number << " at " << i;
            redder = redder || channel(alert[i], 8) < channel(plain[i], 8);
        }
        EXPECT_TRUE(redder) << number;

        ship().alertTintSpeed = 0.01f;
        // Fifty steps cover the distance from 0.5 to 1, and the 51st absorbs rounding so that the
        // upper limit is met exactly.
        for (int frame = 0; frame < 51; ++frame) ship().drawBackground();
        EXPECT_EQ(ship().alertTint, 1) << "a kill of the alert's alien fades it back";
    }
}

TEST_F(BackgroundTest, TheFadeDarkensTheBackground) {
    settle(ship(), 0);
    drawFromTheTop(ship());
    const std::vector<unsigned> bright = playfieldRow(display, 300);
    ship().bgBrightness = 0;
    drawFromTheTop(ship());
    for (const unsigned colour : playfieldRow(display, 300)) EXPECT_EQ(colour, 0u);
    // Guards against a picture that was black to begin with, for which the check above would prove
    // nothing.
    EXPECT_NE(bright, playfieldRow(display, 300));
}

// Number 7 has no background. It still becomes the current one and runs through the normal states,
// but with an empty picture of size 0 by 0, which the scrolling and tiling must cope with.
TEST_F(BackgroundTest, ABadNumberOrAMissingPictureShowsBlackAndNeverSpins) {
    changeTo(ship(), 1);
    changeTo(ship(), 7);
    EXPECT_EQ(ship().bgCurrent, 7);
    EXPECT_EQ(ship().bgState, 2);
    ASSERT_TRUE(ship().bgPicture);
    EXPECT_EQ(ship().bgPicture->getWidth(), 0);
    EXPECT_EQ(ship().bgPicture->getHeight(), 0);
    EXPECT_TRUE(ship().waterOverlay) << "the flags of the last good background stay";

    // The sea's water layer and the lava layer, also empty.
    for (const bool water : {false, true}) {
        ship().waterOverlay = water;
        ship().lavaUnderlay = !water;
        ship().bgSecondPicture = std::make_unique<KGraphic>();
        // The screen is painted white first, so a black pixel afterwards proves that
        // drawBackground covered it and that it was not simply left over.
        KGraphic::drawRect(0, 0, 800, 600, 1, 1, 1, 1);
        for (int frame = 0; frame < 3; ++frame) ship().drawBackground();
        EXPECT_EQ(display.pixel(400, 300), 0u) << water;
        EXPECT_EQ(shipState.bgOffset, 0);
    }
}

} // namespace
