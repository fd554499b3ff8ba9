// Praise words: invisible at first, then fading, paying score and energy every frame.
#include "tests/game/fx/FxFixture.h"

namespace {

using PraiseTest = FxFixture;

TEST_F(PraiseTest, AWordPaysEveryFrameItLives) {
    ship().score = 0;
    ship().energy = 0;
    fx().spawnPraise(300, 200);
    const PraiseWord& word = fx().praiseWords[0];
    EXPECT_GE(word.wordIndex, 0);
    EXPECT_LT(word.wordIndex, 14);
    int frames = 0;
    int hidden = 0;
    // The cap of 200 frames ends the loop even if the life never runs out, so a fault shows as a
    // failed count and not as a hang.
    while (word.life > 0 && frames < 200) {
        clearScreen();
        fx().liveCount = 0;
        fx().updatePraise();
        EXPECT_EQ(fx().liveCount, 1);
        if (Frame::read().litPixels() == 0) ++hidden;
        ++frames;
    }
    // Life falls by 0.003 a frame down to 0.9 and by 0.02 after that. 34 small steps reach 0.898
    // and 45 larger ones bring it below 0, which makes 79. The margin of one absorbs float
    // rounding at the two limits.
    EXPECT_NEAR(frames, 79, 1);
    EXPECT_EQ(ship().score, 5 * frames);
    EXPECT_NEAR(ship().energy, 0.025 * frames, 1e-4);
    // Hidden while its life runs from 1 to 0.9, and in the frame it dies.
    EXPECT_NEAR(hidden, 34, 1);
}

TEST_F(PraiseTest, TwoWordsPayDouble) {
    ship().score = 0;
    ship().energy = 10;
    fx().spawnPraise(100, 100);
    fx().spawnPraise(300, 100);
    fx().updatePraise();
    EXPECT_EQ(ship().score, 10);
    EXPECT_FLOAT_EQ(ship().energy, 10.05f);
}

TEST_F(PraiseTest, ShowingWordsDrawTheirTextAtTheirOpacity) {
    fx().spawnPraise(300, 200);
    PraiseWord& word = fx().praiseWords[0];
    word.life = 0.6f;
    word.wordIndex = 2;
    clearScreen();
    fx().updatePraise();
    const Frame drawn = Frame::read();
    clearScreen();
    // The update takes 0.02 off the life before it draws, so a life of 0.6 shows at opacity 0.58.
    KGraphic::setColor(1, 1, 1, 0.58f);
    fx().font->drawText("Awesome!", 300, 200, 0);
    const Frame expected = Frame::read();
    EXPECT_GT(expected.litPixels(), 0);
    EXPECT_LE(drawn.differingPixels(expected), 2);
}

TEST_F(PraiseTest, WithoutAShipAWordOnlyFades) {
    game.ship = nullptr;
    fx().spawnPraise(300, 200);
    fx().updatePraise();
    EXPECT_FLOAT_EQ(fx().praiseWords[0].life, 0.997f);
    // The game state outlives this test's body, so the ship is put back before leaving.
    game.ship = &ship();
}

} // namespace
