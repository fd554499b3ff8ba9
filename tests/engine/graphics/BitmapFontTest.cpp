/*
 * Checks the glyph tables and the bitmap font that measures and draws text with them. The drawing
 * tests use a picture in which each texel's colour gives its position, so one screen pixel tells
 * which part of which glyph landed there. Measuring needs the table alone, while drawing needs the
 * picture too.
 */
#include "engine/graphics/GlyphTables.h"
#include "engine/graphics/KBitmapFont.h"
#include "engine/graphics/KGraphic.h"
#include "tests/engine/graphics/TestPictures.h"
#include "tests/support/TestDisplay.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

constexpr unsigned kGrey = 0x808080;

// Each font texel tells where it lies: red = 2 x, green = 8 y.
std::uint32_t located(int x, int y) {
    // In the 128 x 32 picture the largest values are 254 and 248, so neither channel overflows its
    // byte and no two texels share a colour.
    return 0xFF000000u | (unsigned(x * 2) << 16) | (unsigned(y * 8) << 8);
}

// The box edges are inclusive, so 0 to 3 is four texels. The last number is the pen's advance,
// here 5 for a glyph 4 wide, and character 0 ends the table.
constexpr KGlyph kTwoGlyphs[] = {
    {'a', 0, 0, 3, 3, 5},
    {'b', 4, 0, 7, 3, 6},
    {0, 0, 0, 0, 0, 0},
};

template <std::size_t N> constexpr int glyphCount(const KGlyph (&)[N]) {
    return int(N) - 1;
}

TEST(GlyphTables, HoldEveryGlyphAndEndWithCharacterZero) {
    EXPECT_EQ(glyphCount(kGameFontGlyphs), 76);
    EXPECT_EQ(glyphCount(kDigitFontGlyphs), 10);
    EXPECT_EQ(glyphCount(kEffectsFontGlyphs), 68);
    EXPECT_EQ(std::size(kGameFontGlyphs), 77u);
    EXPECT_EQ(std::end(kEffectsFontGlyphs)[-1].character, 0);
}

TEST(BitmapFontMeasure, WidthsComeFromTheTableEvenWithoutItsPicture) {
    TestDisplay screen;
    KBitmapFont font("/nonexistent/trebuchet.tga", kGameFontGlyphs);
    EXPECT_EQ(font.getTextWidth("AB", 2), 18);
    EXPECT_EQ(font.getTextWidth("A?B", 2), 18); // no glyph for '?': skipped
    EXPECT_EQ(font.getTextWidth("", 2), -1);
    EXPECT_EQ(font.getTextWidth(nullptr, 2), -1);
    EXPECT_EQ(font.findGlyph('A'), 0);
    // The blank is the last of the 76 glyphs, directly before the end mark.
    EXPECT_EQ(font.findGlyph(' '), 75);
    EXPECT_EQ(font.findGlyph('?'), -1);
    KGraphic::setView(0, 0, 0, 1, true);
    font.drawText("AB", 10, 10, 0);
    EXPECT_EQ(screen.pixel(12, 10), 0u); // nothing drawn on the cleared screen
}

class BitmapFontTest : public testing::Test {
protected:
    void SetUp() override {
        KGraphic::setClearColor(0.5f, 0.5f, 0.5f, 1);
        KGraphic::setView(0, 0, 0, 1, true);
    }
    bool shows(int x, int y, int fontX, int fontY) const {
        return screen.pixel(x, y) == rgbOf(located(fontX, fontY));
    }
    TestDisplay screen;
    std::string picture = writeTarga("font.tga", 128, 32, located);
};

TEST_F(BitmapFontTest, DrawsGlyphsAdvancingThePenBySpacing) {
    KBitmapFont font(picture.c_str(), kTwoGlyphs);
    font.drawText("a?b", 10, 20, 2);
    EXPECT_TRUE(shows(10, 20, 0, 0));
    EXPECT_TRUE(shows(13, 23, 3, 3)); // the glyph's bottom-right pixel is included
    EXPECT_EQ(screen.pixel(14, 20), kGrey);
    EXPECT_EQ(screen.pixel(16, 20), kGrey);
    EXPECT_TRUE(shows(17, 20, 4, 0)); // 10 + 5 + 2
    EXPECT_EQ(screen.pixel(21, 20), kGrey);
}

TEST_F(BitmapFontTest, CentresBetweenTwoPositions) {
    KBitmapFont font(picture.c_str(), kTwoGlyphs);
    // The spacing after the last glyph counts as well: 5 + 2 + 6 + 2 = 15.
    font.drawCentered("ab", 100, 200, 50, 2); // width 15: 100 + 85 / 2
    EXPECT_TRUE(shows(142, 50, 0, 0));
    EXPECT_EQ(screen.pixel(141, 50), kGrey);
    font.drawCentered("ab", 100, 105, 80, 2); // wider than the room: starts at 95
    EXPECT_TRUE(shows(95, 80, 0, 0));
    font.drawCentered("", 300, 400, 80, 2);
    EXPECT_EQ(screen.pixel(350, 80), kGrey);
}

TEST_F(BitmapFontTest, NumberWithoutAMinusGlyphDrawsOnlyItsDigits) {
    KBitmapFont digits(picture.c_str(), kDigitFontGlyphs);
    // The minus is skipped without moving the pen; if it took any width, the digit would start to
    // the right of 100.
    digits.drawNumber(-5, 100, 100, 0);
    EXPECT_TRUE(shows(100, 100, 64, 12)); // the "5" glyph, at x itself
    EXPECT_EQ(screen.pixel(99, 100), kGrey);
    EXPECT_EQ(screen.pixel(110, 100), kGrey);
}

TEST_F(BitmapFontTest, AlphaFadesTheTextAndColourReturnsToOpaqueWhite) {
    KBitmapFont font(picture.c_str(), kTwoGlyphs);
    font.setAlpha(0.5f);
    font.drawText("b", 10, 10, 0);
    EXPECT_NEAR(int(screen.pixel(13, 13) >> 8 & 0xFF), (3 * 8 + 0x80) / 2, 2);
    // The drawing colour is OpenGL state shared by all pictures, so alpha left over from the text
    // would fade this one too.
    KGraphic plain;
    ASSERT_TRUE(plain.loadPicture(picture.c_str(), true, true));
    plain.blit(0, 0, 8, 4, 30, 10);
    EXPECT_TRUE(shows(33, 13, 3, 3));
}

} // namespace
