// Muzzle flashes age after drawing by their type; sparks live 30 frames and share one spin
// that every spark record advances.
#include "tests/game/fx/FxFixture.h"

namespace {

using FlashAndSparkTest = FxFixture;

TEST_F(FlashAndSparkTest, FlashesFadeByTheirTypeAfterDrawing) {
    struct Case {
        int type;
        float x1, y1, x2, y2;
        // Added to the life to give the zoom, so type 10 is first drawn at 0.8 + 0.2 = 1.
        float zoomBase;
        float opacityDivisor;
        float step;
        int frames;
    };
    const Case cases[] = {{10, 59, 425, 76, 453, 0.2f, 1.2f, 0.027f, 30},
                          {12, 22, 430, 41, 452, 0, 1, 0.025f, 32},
                          {16, 169, 423, 202, 435, 0.2f, 1.2f, 0.029f, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        fx().reset();
        fx().spawnFlash(300, 200, 30, c.type);
        const Flash& flash = fx().flashes[0];
        // The reference follows the pool's record through each step, so the position is copied
        // before the step can change it.
        const float x = flash.x, y = flash.y;
        clearScreen();
        fx().updateFlashesAndSparks();
        const Frame drawn = Frame::read();
        EXPECT_FLOAT_EQ(flash.life, 0.8f - c.step);
        clearScreen();
        // Uses the starting life of 0.8 although the record has already aged, because the step
        // draws first.
        fx().spriteSheet->blitEx(c.x1, c.y1, c.x2, c.y2, static_cast<int>(x), static_cast<int>(y),
                                 30, 0.8f + c.zoomBase, 0.8f / c.opacityDivisor);
        const Frame expected = Frame::read();
        EXPECT_GT(expected.litPixels(), 0);
        EXPECT_LE(drawn.differingPixels(expected), expected.litPixels() / 50 + 2);
        int frames = 1;
        while (flash.life > 0 && frames < 100) {
            fx().updateFlashesAndSparks();
            ++frames;
        }
        // For type 10, 0.8 / 0.027 is 29.6, hence 30 frames. The margin of one absorbs float
        // rounding where the division comes out even, as in 0.8 / 0.025 = 32.
        EXPECT_NEAR(frames, c.frames, 1);
    }
}

TEST_F(FlashAndSparkTest, AFlashOfAnotherTypeGoesUndrawn) {
    fx().spawnFlash(300, 200, 0, 11);
    clearScreen();
    fx().updateFlashesAndSparks();
    EXPECT_EQ(Frame::read().litPixels(), 0);
    EXPECT_EQ(alive(fx().flashes), 0);
}

TEST_F(FlashAndSparkTest, SparksLiveThirtyFramesAndSpinTogether) {
    fx().spawnSpark(200, 200, 0, 0);
    const Spark& spark = fx().sparks[0];
    const float x = spark.x, y = spark.y;
    // The spin lives outside the pool, so it is zeroed here to make the first record's turn
    // exactly 11. As 400 = 12 * 33 + 4, a whole step then ends at 4 * 11 = 44.
    fxState.sparkSpin = 0;
    clearScreen();
    fx().updateFlashesAndSparks();
    const Frame drawn = Frame::read();
    // The first record turns the spin once before the spark is drawn.
    clearScreen();
    // Opacity 0.58 is the starting life of 0.6 less one step of 0.02: unlike a flash, a spark ages
    // before it is drawn.
    fx().spriteSheet->blitEx(92, 213, 99, 220, static_cast<int>(x - 4), static_cast<int>(y - 4), 11,
                             1, 0.58f);
    const Frame expected = Frame::read();
    EXPECT_LE(drawn.differingPixels(expected), expected.litPixels() / 50 + 2);
    // 400 records of 11 each; 363 becomes 0, so the spin runs in rounds of 33 records.
    EXPECT_EQ(fxState.sparkSpin, 44);
    // Starts at 1 because the step compared above was already the first frame.
    int frames = 1;
    while (spark.life > 0 && frames < 100) {
        fx().updateFlashesAndSparks();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
}

} // namespace
