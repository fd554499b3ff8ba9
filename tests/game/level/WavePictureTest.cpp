// Aliens on the screen: the picture of the current frame, nothing for a number without a
// picture, the faint shadow, and the animation through the pictures.
#include "engine/graphics/KGraphic.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/WaveSteps.h"
#include "tests/game/level/WaveTestSupport.h"

#include <array>
#include <vector>

namespace {

class WavePictureTest : public WaveTest {
protected:
    WavePictureTest() {
        KGraphic::setClearColor(1, 1, 1, 1);
        KGraphic::setView(0, 0, 0, 1, true);
    }
    ~WavePictureTest() override { KGraphic::setClearColor(0, 0, 0, 1); }

    // Pixels of the square (x, y)-(x + size, y + size) that are no longer white.
    int marked(int x, int y, int size) const {
        int count = 0;
        for (int py = y; py < y + size; ++py) {
            for (int px = x; px < x + size; ++px) count += display.pixel(px, py) != 0xffffff;
        }
        return count;
    }

    static AlienRecord visitorAt(float x, float y, int frame) {
        AlienRecord a{};
        a.kind = 5;
        a.active = 1;
        a.x = x;
        a.y = y;
        a.frame = frame;
        return a;
    }
};

TEST_F(WavePictureTest, OnlyPictureNumbersOfTheBankDraw) {
    drawAlienPicture(visitorAt(100.7f, 100.2f, 13), 0, 1);
    EXPECT_GT(marked(100, 100, 32), 0);
    // An empty picture in the bank draws nothing either.
    levelState.spriteBank.pictures[28] = std::make_unique<KGraphic>();
    for (int frame : {0, -1, 150, 1000, 28}) {
        SCOPED_TRACE(frame);
        drawAlienPicture(visitorAt(300, 300, frame), 0, 1);
        EXPECT_EQ(marked(300, 300, 40), 0);
    }
}

TEST_F(WavePictureTest, ShadowLiesDownLeftAndThePhasedOutCastNone) {
    AlienRecord a = visitorAt(200, 200, 13);
    drawAlienShadow(a);
    EXPECT_GT(marked(175, 212, 32), 0);
    // Only the shadow: right of it the alien's own place stays white.
    EXPECT_EQ(marked(208, 200, 24), 0);
    // Grey, not black.
    bool faint = true;
    for (int py = 212; py < 244; ++py) {
        for (int px = 175; px < 207; ++px) faint = faint && (display.pixel(px, py) & 0xff) > 0x80;
    }
    EXPECT_TRUE(faint);

    AlienRecord phased = visitorAt(400, 200, 13);
    phased.kind = 19;
    drawAlienShadow(phased);
    EXPECT_EQ(marked(375, 212, 32), 0);
}

TEST_F(WavePictureTest, AnimationShowsEachPictureForFrameTicksPlusOneFrames) {
    AlienRecord a{};
    a.firstFrame = 3;
    a.lastFrame = 5;
    a.frame = 3;
    a.frameTicks = 2;
    a.frameTick = 0;
    std::vector<int> frames;
    for (int k = 0; k < 10; ++k) {
        animationStep(a);
        frames.push_back(a.frame);
    }
    EXPECT_EQ(frames, (std::vector{3, 3, 4, 4, 4, 5, 5, 5, 3, 3}));
}

} // namespace
