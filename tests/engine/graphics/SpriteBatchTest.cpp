/*
 * Checks that gathering quads into batches changes nothing on screen. One scene is drawn with
 * batching off and again with it on, and the two frames must agree byte for byte. The scene mixes
 * changes of texture, blending, colour and view with overlapping quads, a screen copy and a freed
 * texture. Two further tests cover quads still gathered at a flip and the sampling of smoothed
 * pictures at their own size.
 */
#include "engine/graphics/SpriteBatch.h"

#include "engine/graphics/KGraphic.h"
#include "engine/platform/video/ScaledFrame.h"
#include "tests/engine/graphics/TestPictures.h"
#include "tests/support/TestDisplay.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The clear colour 0.2, 0.3, 0.4 of the tests below as bytes, for example 0.2 x 255 = 51 = 0x33;
// change them together.
constexpr unsigned kClear = 0x334C66;

// Half-transparent texels whose colour tells where they lie.
std::uint32_t square(int x, int y) {
    return 0x80000000u | (unsigned(x * 8) << 16) | (unsigned(y * 8) << 8) | 0x20;
}
// A non-square picture, so a rectangle texture where the display has them.
std::uint32_t band(int x, int y) {
    // The factor keeps green within its byte: at x 47 it is 255 - 235 = 20. A negative value would
    // spill into the alpha and red bits.
    return (y < 8 ? 0xFF000000u : 0x60000000u) | (unsigned(255 - x * 5) << 8) | 0xC0;
}

class SpriteBatchTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(a.loadPicture(writeTarga("square.tga", 32, 32, square).c_str(), true, true));
        ASSERT_TRUE(b.loadPicture(writeTarga("band.tga", 48, 16, band).c_str(), true, true));
    }
    // The switch outlives the fixture, so a test that turns batching off must not leave it off for
    // the next.
    void TearDown() override { sprites::setBatching(true); }

    // Every operation that must see, or must not disturb, the quads gathered before it.
    void drawScene() {
        KGraphic::setClearColor(0.2f, 0.3f, 0.4f, 1);
        a.blit(0, 0, 32, 32, 600, 500); // cleared away below
        // The last argument clears the frame, which also wipes what an earlier run of the scene
        // left behind.
        KGraphic::setView(0, 0, 0, 1, true);
        // The four quads overlap and the squares are translucent, so drawing all of a before b
        // would change the picture.
        a.blit(0, 0, 32, 32, 10, 10);
        a.blit(0, 0, 32, 32, 20, 20);
        b.blit(0, 0, 48, 16, 25, 25);
        a.blit(0, 0, 32, 32, 30, 30);
        a.setBlendMode(false);
        a.blit(0, 0, 32, 32, 40, 40);
        a.setBlendMode(true);
        // The colour belongs to the quads drawn from here on; those gathered earlier must keep the
        // white they were drawn with.
        KGraphic::setColor(1, 0.5f, 0.25f, 0.75f);
        a.blit(0, 0, 32, 32, 50, 50);
        KGraphic::setColor(1, 1, 1, 1);
        a.blitEx(0, 0, 32, 32, 100, 10, 30, 1.5f, 0.5f, true, false);
        a.blitOpaque(0, 0, 32, 32, 110, 20);
        KGraphic::drawRect(105, 15, 130, 40, 1, 0, 0, 0.5f);
        a.blit(0, 0, 32, 32, 120, 30);
        KGraphic::drawLine(100, 10, 160, 70, 0, 1, 0, 1);
        b.blit(0, 0, 48, 16, 130, 35, false, true);
        // Shifts the view without clearing, so only the next quad moves and the earlier ones stay.
        KGraphic::setView(8, -4, 0, 1, false);
        a.blit(0, 0, 32, 32, 130, 40);
        KGraphic::resetView();
        interleave();
        a.blit(0, 0, 32, 32, 200, 200);
        // The copy must already hold the quad at 200,200, so gathered quads have to reach the back
        // buffer before it is read.
        grabbed.grabScreen();
        grabbed.blit(190, 190, 260, 260, 400, 400);
        KGraphic lost;
        lost.loadPicture(scratchPath("square.tga").c_str(), true, true);
        // The texture is freed right after this quad, which must still appear.
        lost.blit(0, 0, 32, 32, 300, 100);
        lost.freePicture();
    }

    // Two pictures and two blendings in turn, as effects and aliens interleave: quads apart
    // from those drawn since may be gathered with the earlier ones of their kind, quads over
    // them not.
    void interleave() {
        for (int i = 0; i < 12; ++i) {
            // Three rows of four places, 40 apart: i = 5 gives x 540 and y 60.
            const int x = 500 + (i % 4) * 40, y = 20 + (i / 4) * 40;
            a.setBlendMode(i % 3 != 0);
            a.blit(0, 0, 32, 32, x, y);
            b.blit(0, 0, 48, 16, x + (i % 2) * 20, y + 10); // over its neighbours every other time
            a.blitEx(0, 0, 32, 32, x + 5, y + 5, static_cast<float>(15 * i), 1, 0.75f);
        }
        a.setBlendMode(true);
        for (int i = 0; i < 300; ++i) b.blit(0, 0, 48, 16, 500 + i % 7, 200 + i % 5);
        // Lies over the pile just drawn, so joining it to the earlier squares would put it
        // underneath.
        a.blit(0, 0, 32, 32, 505, 205);
    }

    // Declared before the pictures, so it is made before them and destroyed after them.
    TestDisplay screen;
    KGraphic a, b, grabbed;
};

TEST_F(SpriteBatchTest, GatheredQuadsDrawTheFrameThatQuadByQuadDrawingDoes) {
    sprites::setBatching(false);
    drawScene();
    const std::vector<std::uint8_t> oneByOne = screen.frame();
    EXPECT_EQ(screen.pixel(600, 500), kClear);
    EXPECT_NE(screen.pixel(300, 100), kClear); // drawn before its texture went
    // Corners and an inner point of the 70 x 70 copy; 15,20 is screen point 205,210, inside the
    // square at 200,200.
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 20}, {69, 69}}) {
        EXPECT_EQ(screen.pixel(400 + x, 400 + y), screen.pixel(190 + x, 190 + y)) << x << y;
    }

    sprites::setBatching(true);
    drawScene();
    const std::vector<std::uint8_t> gathered = screen.frame();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < gathered.size(); ++i) differing += gathered[i] != oneByOne[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(SpriteBatchTest, TheWindowShowsQuadsGatheredUntilTheFlip) {
    KGraphic::setClearColor(0.2f, 0.3f, 0.4f, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    a.blitOpaque(0, 0, 32, 32, 0, 0);
    screen.display().flip(false);
    const platform::FrameRect rect = platform::frameOnDrawable();
    ASSERT_GT(rect.width, 0);
    // Read from the window itself after the flip, at the corner of the frame, where texel 0,0 was
    // drawn.
    const unsigned shown = platform::readWindowPixels({rect.x, rect.y, 1, 1}).at(0);
    EXPECT_EQ(shown, rgbOf(square(0, 0)));
}

TEST(SpriteSampling, LargeQuadsDrawnOneToOneShowEveryTexelWhenPicturesAreSmooth) {
    TestDisplay screen;
    // Set before loading, because new textures take the smoothing in force when they are made.
    KGraphic::setSmoothing(true);
    auto texel = [](int x, int y) {
        return 0xFF000000u | (unsigned(x * 2) << 16) | (unsigned(y * 4) << 8) | unsigned(x ^ y);
    };
    // A square picture takes a 2-D texture, the other one a rectangle texture where offered.
    for (const auto& [width, height] : {std::pair{64, 64}, {96, 48}}) {
        KGraphic picture;
        ASSERT_TRUE(picture.loadPicture(writeTarga("smooth.tga", width, height, texel).c_str(),
                                        true, true));
        KGraphic::setView(0, 0, 0, 1, true);
        picture.blit(0, 0, float(width), float(height), 300, 200, true, false);
        std::size_t wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The quad is mirrored left to right, so at width 64 screen column 300 shows texel
                // 63. Neighbouring texels differ in colour, so sampling off their centres would
                // show as a mixture.
                wrong += screen.pixel(300 + x, 200 + y) != rgbOf(texel(width - 1 - x, y));
            }
        }
        EXPECT_EQ(wrong, 0u) << width << " x " << height;
    }
    KGraphic::setSmoothing(false);
}

} // namespace
