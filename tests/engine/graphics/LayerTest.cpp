#include "engine/graphics/KGraphic.h"
#include "tests/engine/graphics/TestPictures.h"
#include "tests/support/TestDisplay.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr unsigned kClear = 0x1A2B3C;

// Opaque, with a colour that tells where it lies.
std::uint32_t ground(int x, int y) {
    return 0xFF000000u | (unsigned(x * 5 % 256) << 16) | (unsigned(y * 3 % 256) << 8) | 0x90;
}

// Blocks of every kind in turn: wholly opaque, transparent, translucent, opaque but for one
// texel, opaque again.
std::uint32_t overlay(int x, int y) {
    const unsigned colour = (unsigned(255 - x * 4 % 256) << 16) | 0x3000u | unsigned(y * 6 % 256);
    switch ((x / 8 + 2 * (y / 8)) % 5) {
    case 1:
        return colour;
    case 2:
        return 0x80000000u | colour;
    case 3:
        return (x % 8 == 5 && y % 8 == 2 ? 0xC8000000u : 0xFF000000u) | colour;
    default:
        return 0xFF000000u | colour;
    }
}

struct LayerCase {
    int underWidth;
    int underHeight;
    int overWidth;
    int overHeight;
    float underOffset;
    float overOffset;
    int viewX;
    int viewY;
    float angle;
};

class LayerTest : public testing::Test {
protected:
    void load(const LayerCase& c) {
        under.setLayer(true);
        over.setLayer(true);
        ASSERT_TRUE(under.loadPicture(
            writeTarga("ground.tga", c.underWidth, c.underHeight, ground).c_str(), true, true));
        ASSERT_TRUE(over.loadPicture(
            writeTarga("overlay.tga", c.overWidth, c.overHeight, overlay).c_str(), true, true));
    }

    // The two layers drawn with or without the parts of the lower one left out.
    std::vector<std::uint8_t> draw(const LayerCase& c, bool leaveOut) {
        KGraphic::setClearColor(0x1A / 255.0f, 0x2B / 255.0f, 0x3C / 255.0f, 1);
        KGraphic::setView(static_cast<float>(c.viewX), static_cast<float>(c.viewY), c.angle, 1,
                          true);
        KGraphic::setColor(0.85f, 0.85f, 0.85f, 1);
        if (leaveOut) {
            under.tileUnder(over, c.overOffset, c.underOffset);
        } else {
            under.tile(c.underOffset, true);
        }
        KGraphic::setColor(1, 1, 1, 1);
        over.tile(c.overOffset, false);
        KGraphic::resetView();
        return screen.frame();
    }

    TestDisplay screen;
    KGraphic under;
    KGraphic over;
};

TEST_F(LayerTest, LeavingOutTheHiddenPartsKeepsEveryPixel) {
    const LayerCase cases[] = {
        // The game's: both 256 a side, scrolled apart, shaken by whole pixels either way.
        {256, 256, 256, 256, 37, 201, 0, 0, 0},
        {256, 256, 256, 256, 0, 256, -4, 3, 0},
        {256, 256, 256, 256, 255.5f, 0, 3, -4, 0},
        // Sizes that fit neither each other nor the screen, and blocks cut at the edges.
        {48, 40, 64, 32, 12, 30, 2, -3, 0},
        {100, 70, 44, 36, 69, 0.75f, -1, 1, 0},
        {32, 32, 200, 152, 5, 150, 0, -4, 0},
        // Turned, the lower layer is drawn whole.
        {64, 64, 64, 64, 10, 20, 0, 0, 7.5f},
    };
    for (const LayerCase& c : cases) {
        load(c);
        const std::vector<std::uint8_t> whole = draw(c, false);
        const std::vector<std::uint8_t> parts = draw(c, true);
        ASSERT_EQ(whole.size(), parts.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.size(); i += 3) {
            if (whole[i] != parts[i] || whole[i + 1] != parts[i + 1] ||
                whole[i + 2] != parts[i + 2]) {
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0u) << c.underWidth << "x" << c.underHeight << " under " << c.overWidth
                                 << "x" << c.overHeight << " view " << c.viewX << "," << c.viewY
                                 << " angle " << c.angle;
    }
}

TEST_F(LayerTest, TheLowerLayerIsLeftOutUnderLongOpaqueStretches) {
    const LayerCase c{64, 64, 64, 64, 0, 0, 0, 0, 0};
    load(c);
    // Every fourth column of blocks translucent, the three between opaque.
    KGraphic sparse;
    sparse.setLayer(true);
    const auto translucentEveryFourth = [](int x, int) {
        return (x / 8 % 4 == 0 ? 0x80000000u : 0xFF000000u) | 0x204060u;
    };
    sparse.loadPicture(writeTarga("sparse.tga", 64, 64, translucentEveryFourth).c_str(), true,
                       true);
    KGraphic::setClearColor(0x1A / 255.0f, 0x2B / 255.0f, 0x3C / 255.0f, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    under.tileUnder(sparse, 0, 0);
    for (int x = 0; x < 800; x += 3) {
        EXPECT_EQ(screen.pixel(x, 100) == kClear, x / 8 % 4 != 0) << x;
    }
    // Under a picture that is no layer, all of it.
    KGraphic plain;
    plain.loadPicture(scratchPath("sparse.tga").c_str(), true, true);
    KGraphic::setView(0, 0, 0, 1, true);
    under.tileUnder(plain, 0, 0);
    for (int x = 0; x < 800; x += 3) EXPECT_NE(screen.pixel(x, 100), kClear) << x;
}

} // namespace
