/*
 * Checks picture blits, rectangles and lines by reading single pixels back from the test display.
 * Before each test the fixture clears the screen to grey and loads a picture whose texels all
 * differ in colour, so a pixel shows both whether something was drawn and which texel it came
 * from. Several tests finish with a plain blit, because the drawing colour is shared state that
 * each call has to leave opaque white.
 */
#include "engine/graphics/KGraphic.h"
#include "tests/engine/graphics/TestPictures.h"
#include "tests/support/TestDisplay.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kGrey = 0x808080;

// Every texel of the 32 x 32 test picture has its own colour: red = 8 x, green = 8 y.
std::uint32_t gradient(int x, int y) {
    // Coordinates up to 31 give at most 248, which fits the byte. Full alpha keeps the grey ground
    // from mixing in, so colours can be compared exactly.
    return 0xFF000000u | (unsigned(x * 8) << 16) | (unsigned(y * 8) << 8) | 0x40;
}

class DrawingTest : public testing::Test {
protected:
    void SetUp() override {
        KGraphic::setClearColor(0.5f, 0.5f, 0.5f, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        ASSERT_TRUE(
            picture.loadPicture(writeTarga("gradient.tga", 32, 32, gradient).c_str(), true, true));
    }
    // Whether the picture's texel (tx, ty) is what the screen shows at (x, y).
    bool shows(int x, int y, int tx, int ty) const {
        return screen.pixel(x, y) == rgbOf(gradient(tx, ty));
    }

    // Declared before the picture, so the display exists first and is still there when the picture
    // is destroyed.
    TestDisplay screen;
    KGraphic picture;
};

TEST_F(DrawingTest, BlitPlacesEveryPixelAtItsScreenPosition) {
    // The source is given by its edges, with right and bottom exclusive: 4 to 20 and 8 to 16 make
    // 16 x 8 pixels.
    picture.blit(4, 8, 20, 16, 100, 50);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) EXPECT_TRUE(shows(100 + x, 50 + y, 4 + x, 8 + y)) << x << y;
    }
    EXPECT_EQ(screen.pixel(99, 50), kGrey);
    EXPECT_EQ(screen.pixel(116, 50), kGrey);
    EXPECT_EQ(screen.pixel(100, 58), kGrey);
}

TEST_F(DrawingTest, FractionalWidthIsCutButSqueezesTheTexture) {
    // Ten pixels are drawn but they span 10.9 texels. The centre of the last one, 9.5, maps to 9.5
    // * 1.09 = 10.36, which is texel 10.
    picture.blit(0, 0, 10.9f, 1, 100, 100);
    EXPECT_TRUE(shows(100, 100, 0, 0));
    EXPECT_TRUE(shows(109, 100, 10, 0)); // texel 10 reached through the squeeze
    EXPECT_EQ(screen.pixel(110, 100), kGrey);
}

struct MirrorCase {
    bool mirrorX;
    bool mirrorY;
};

class MirrorTest : public DrawingTest, public testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, CornersSwapAsAsked) {
    const auto [mirrorX, mirrorY] = GetParam();
    picture.blit(0, 0, 32, 16, 200, 200, mirrorX, mirrorY);
    // The inner point tells the two axes apart from a mere swap of corners: with both mirrored,
    // (7, 3) shows texel (24, 12).
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 15}, {31, 15}, {7, 3}}) {
        EXPECT_TRUE(shows(200 + x, 200 + y, mirrorX ? 31 - x : x, mirrorY ? 15 - y : y))
            << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Mirrors, MirrorTest,
                         testing::Values(MirrorCase{false, false}, MirrorCase{true, false},
                                         MirrorCase{false, true}, MirrorCase{true, true}));

TEST_F(DrawingTest, BlitExWithoutTransformDrawsLikeBlit) {
    picture.blit(0, 0, 32, 32, 100, 100, true, false);
    picture.blitEx(0, 0, 32, 32, 300, 100, 0, 1, 1, true, false);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(screen.pixel(300 + x, 100 + y), screen.pixel(100 + x, 100 + y)) << x << y;
        }
    }
}

TEST_F(DrawingTest, BlitExZoomsAboutTheRectangleCentre) {
    // The rectangle's centre is 116, and 32 texels at zoom 2 cover 64 pixels, so the picture runs
    // from 84 to 147.
    picture.blitEx(0, 0, 32, 32, 100, 100, 0, 2, 1);
    for (const int edge : {84, 147}) {
        EXPECT_NE(screen.pixel(edge, 116), kGrey) << edge;
        EXPECT_NE(screen.pixel(116, edge), kGrey) << edge;
    }
    for (const int outside : {83, 148}) {
        EXPECT_EQ(screen.pixel(outside, 116), kGrey) << outside;
        EXPECT_EQ(screen.pixel(116, outside), kGrey) << outside;
    }
    EXPECT_TRUE(shows(84, 84, 0, 0));
    EXPECT_TRUE(shows(116, 116, 16, 16));
}

TEST_F(DrawingTest, BlitExTurnsCounterClockwise) {
    // The samples lie one pixel inside the edges, where rounding of the turned outline cannot
    // matter. The top-left texel (1, 1) ends up at the bottom left, in row 100 + 30.
    picture.blitEx(0, 0, 32, 32, 100, 100, 90, 1, 1);
    // A quarter turn to the left brings the top-right texel to the top-left corner.
    EXPECT_TRUE(shows(101, 101, 30, 1));
    EXPECT_TRUE(shows(101, 130, 1, 1));
}

TEST_F(DrawingTest, BlitExWithoutAlphaOrZoomDrawsNothing) {
    // The last three arguments are angle, zoom and alpha. An alpha of zero or below draws nothing,
    // and neither does zoom 0, even with an angle.
    picture.blitEx(0, 0, 32, 32, 100, 100, 0, 1, 0);
    picture.blitEx(0, 0, 32, 32, 100, 100, 0, 1, -0.5f);
    picture.blitEx(0, 0, 32, 32, 100, 100, 45, 0, 1);
    EXPECT_EQ(screen.pixel(116, 116), kGrey);
}

TEST_F(DrawingTest, BlitExAlphaFadesAndLeavesOpaqueWhite) {
    KGraphic white;
    ASSERT_TRUE(white.loadPicture(
        writeTarga("white.tga", 4, 4, [](int, int) { return 0xFFFFFFFF; }).c_str(), true, true));
    // Half of white over the grey ground gives (255 + 128) / 2 = 191; the tolerance covers
    // rounding in the blend.
    white.blitEx(0, 0, 4, 4, 10, 10, 0, 1, 0.5f);
    const unsigned faded = screen.pixel(11, 11) & 0xFF;
    EXPECT_NEAR(faded, (255 + 128) / 2, 2);
    white.blit(0, 0, 4, 4, 20, 10);
    EXPECT_EQ(screen.pixel(21, 11), 0xFFFFFFu);
}

TEST_F(DrawingTest, BlitOpaqueShowsTheStoredColourOfTransparentPixels) {
    KGraphic clear;
    // Alpha is the top byte, so these texels are full green with alpha 0: blitOpaque shows the
    // green, while an ordinary blit leaves the ground as it was.
    ASSERT_TRUE(clear.loadPicture(
        writeTarga("clear.tga", 4, 4, [](int, int) { return 0x0000FF00; }).c_str(), true, true));
    clear.blitOpaque(0, 0, 4, 4, 10, 10);
    clear.blit(0, 0, 4, 4, 20, 10);
    EXPECT_EQ(screen.pixel(11, 11), 0x00FF00u);
    EXPECT_EQ(screen.pixel(21, 11), kGrey);
}

TEST_F(DrawingTest, AdditiveBlendAddsThePictureWeightedByItsAlpha) {
    KGraphic glow;
    ASSERT_TRUE(glow.loadPicture(
        writeTarga("glow.tga", 4, 4, [](int, int) { return 0x80400000; }).c_str(), true, true));
    // False selects adding: the ground's 128 stays whole and half of 64 comes on top, making 160.
    // True selects the usual mix, where the ground is halved too: (128 + 64) / 2 = 96.
    glow.setBlendMode(false);
    glow.blit(0, 0, 4, 4, 10, 10);
    glow.setBlendMode(true);
    glow.blit(0, 0, 4, 4, 20, 10);
    EXPECT_NEAR(int(screen.pixel(11, 11) >> 16), 0x80 + 0x40 / 2, 1);
    EXPECT_NEAR(int(screen.pixel(21, 11) >> 16), (0x80 + 0x40) / 2, 1);
}

TEST_F(DrawingTest, RectangleIsOpaqueAtFullAlphaAndBlendsBelowIt) {
    // The arguments are two corners, not a corner and a size. 600 - 20.2 = 579.8 is cut to 579 and
    // 600 - 40.5 = 559.5 to 559, which moves the rectangle down to start at row 21.
    KGraphic::drawRect(10.7f, 20.2f, 30.9f, 40.5f, 1, 0, 0, 1);
    // Cut toward zero after the flip: x 10..29, y' 579..559, so screen rows 21..40.
    EXPECT_EQ(screen.pixel(10, 21), 0xFF0000u);
    EXPECT_EQ(screen.pixel(29, 40), 0xFF0000u);
    EXPECT_EQ(screen.pixel(30, 30), kGrey);
    EXPECT_EQ(screen.pixel(10, 20), kGrey);
    EXPECT_EQ(screen.pixel(10, 41), kGrey);
    KGraphic::drawRect(50, 20, 60, 30, 1, 0, 0, 0.999f);
    KGraphic::drawRect(70, 20, 80, 30, 1, 0, 0, 0.5f);
    EXPECT_NEAR(int(screen.pixel(55, 25) >> 16), 255, 1);
    EXPECT_NEAR(int(screen.pixel(75, 25) >> 16), (255 + 128) / 2, 2);
    // The rectangle has no blue, so the 64 left here is half of the ground showing through.
    EXPECT_NEAR(int(screen.pixel(75, 25) & 0xFF), 128 / 2, 2);
    // Opaque white again: the picture draws in its own colours.
    picture.blit(0, 0, 32, 32, 100, 100);
    EXPECT_TRUE(shows(110, 110, 10, 10));
}

TEST_F(DrawingTest, LineRunsBetweenItsPoints) {
    // The halves put the line through pixel centres, so it falls clearly in row 50; on a whole
    // number it would run along the border of two rows.
    KGraphic::drawLine(10.5f, 50.5f, 30.5f, 50.5f, 0, 1, 0, 1);
    EXPECT_EQ(screen.pixel(20, 50), 0x00FF00u);
    EXPECT_EQ(screen.pixel(20, 51), kGrey);
    EXPECT_EQ(screen.pixel(40, 50), kGrey);
    picture.blit(0, 0, 32, 32, 100, 100);
    EXPECT_TRUE(shows(110, 110, 10, 10));
}

TEST_F(DrawingTest, PositionsUseTheirLow16Bits) {
    // 65636 is 0x10064, and its low 16 bits are 0x64 = 100, so the picture lands on the screen
    // instead of far off to the right.
    picture.blit(0, 0, 32, 32, 65536 + 100, 100);
    EXPECT_TRUE(shows(100, 100, 0, 0));
}

} // namespace
