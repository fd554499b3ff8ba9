// The font and weapons sheets: every rectangle the game reads holds a visible sprite, and
// nothing of a glyph spills outside its rectangle.
#include "engine/graphics/GlyphTables.h"
#include "tests/tools/contentgen/ContentFiles.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Lowest alpha, out of 255, that counts as visible; fainter pixels do not prove that a sprite is
// there.
constexpr std::uint8_t kVisible = 96;

// Half-open, unlike KGlyph, whose x2 and y2 are themselves part of the glyph. Converting from a
// glyph therefore adds 1 to both.
struct Rect {
    int x1, y1, x2, y2; // x2 and y2 just past the last pixel
};

// One pixel that reaches kVisible is enough, and the search stops there. The rectangle must lie
// inside the image, because alphaAt does no bounds check.
bool holdsVisiblePixel(const platform::DecodedImage& image, const Rect& r) {
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            if (alphaAt(image, x, y) >= kVisible) return true;
    return false;
}

// Pairs a sheet with its glyph table, which must end in an entry whose character is 0, as the test
// walks it without a length.
struct FontCase {
    const char* name;
    const KGlyph* glyphs;
};

constexpr FontCase kFonts[] = {
    {"gfx/trebuchet.tga", kGameFontGlyphs},
    {"gfx/rotw.tga", kDigitFontGlyphs},
    {"gfx/fonte2.tga", kEffectsFontGlyphs},
};

class FontSheet : public testing::TestWithParam<FontCase> {};

// Works in two passes: the first marks every glyph's pixels in a mask and looks for ink in each
// rectangle, the second counts the inked pixels that the mask leaves uncovered.
TEST_P(FontSheet, EveryGlyphIsInkedInsideItsRectangleAndNothingOutside) {
    const FontCase& font = GetParam();
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData(font.name, image));
    std::vector<bool> inGlyph(static_cast<std::size_t>(image.width * image.height), false);
    for (const KGlyph* g = font.glyphs; g->character != 0; ++g) {
        // These must stop the test rather than just record a failure, since the marking below
        // would otherwise write past the mask's end.
        ASSERT_LT(g->x2, image.width) << g->character;
        ASSERT_LT(g->y2, image.height) << g->character;
        for (int y = g->y1; y <= g->y2; ++y)
            for (int x = g->x1; x <= g->x2; ++x)
                inGlyph[static_cast<std::size_t>(y * image.width + x)] = true;
        // A space has nothing to show, but its rectangle is already marked, so it still counts as
        // covered area.
        if (g->character == ' ') continue;
        // A glyph spanning x 10 to 14 is passed as 10 to 15, so its last column is searched too.
        EXPECT_TRUE(holdsVisiblePixel(image, {g->x1, g->y1, g->x2 + 1, g->y2 + 1}))
            << font.name << " glyph " << g->character;
    }
    // Any alpha above 0 counts here, not just kVisible: even a faint edge outside the rectangles
    // is a stray pixel. They are counted so that a bad sheet gives one failure with a total.
    int stray = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!inGlyph[static_cast<std::size_t>(y * image.width + x)] &&
                alphaAt(image, x, y) != 0)
                ++stray;
    EXPECT_EQ(stray, 0) << font.name << ": pixels outside every glyph are not transparent";
}

INSTANTIATE_TEST_SUITE_P(Content, FontSheet, testing::ValuesIn(kFonts),
                         [](const auto& test) { return testNameOf(test.param.name); });

// Tinting multiplies the sheet's colour by the wanted one, so anything darker than near-white
// would dull the result.
TEST(GameFont, IsWhiteSoThatTheGameCanTintIt) {
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData("gfx/trebuchet.tga", image));
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // Fully transparent pixels are not drawn when blended, so their colour is free.
        if (image.rgba[i + 3] == 0) continue;
        ASSERT_GE(image.rgba[i], 250);
        ASSERT_GE(image.rgba[i + 1], 250);
        ASSERT_GE(image.rgba[i + 2], 250);
    }
}

// The rectangles of weapons.tga the game's shots, shields, arcs and effects read.
constexpr Rect kWeaponRects[] = {
    {5, 33, 11, 43},      {23, 31, 31, 50},     {88, 7, 119, 77},     {60, 156, 76, 187},
    {166, 4, 176, 175},   {189, 17, 196, 76},   {313, 89, 381, 161},  {397, 20, 477, 101},
    {21, 235, 41, 257},   {45, 467, 89, 492},   {60, 374, 69, 383},   {16, 359, 50, 392},
    {72, 376, 78, 383},   {18, 267, 44, 291},   {97, 254, 105, 262},  {99, 256, 102, 259},
    {25, 405, 28, 408},   {92, 213, 99, 220},   {17, 128, 36, 148},   {21, 5, 32, 21},
    {110, 134, 143, 196}, {108, 376, 125, 394}, {116, 448, 155, 487}, {152, 224, 155, 227},
    {174, 204, 213, 245}, {117, 78, 156, 118},  {211, 340, 354, 480}, {59, 425, 76, 453},
    {22, 430, 41, 452},   {169, 423, 202, 435}, {142, 363, 153, 374}, {183, 300, 205, 322},
    {162, 283, 177, 297}, {134, 418, 148, 434}, {158, 382, 167, 410}, {163, 362, 169, 369},
    {119, 211, 134, 235}, {144, 211, 159, 235}, {59, 313, 72, 326},   {42, 97, 57, 112},
    {21, 304, 42, 328},   {229, 192, 337, 321}, {63, 259, 80, 276},   {204, 132, 241, 170},
    {118, 76, 157, 117},  {222, 20, 252, 71},   {363, 168, 418, 231}, {363, 250, 416, 309},
    {363, 327, 418, 391}, {418, 327, 473, 391},
};

// Checks presence only: rectangles may overlap, and a neighbour's pixels inside one would satisfy
// it as well.
TEST(WeaponsSheet, EveryRectangleHoldsItsSprite) {
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData("gfx/weapons.tga", image));
    for (const Rect& r : kWeaponRects)
        EXPECT_TRUE(holdsVisiblePixel(image, r))
            << r.x1 << ", " << r.y1 << " - " << r.x2 << ", " << r.y2;
}

// The laser column is tiled downward: its first and last rows must match.
TEST(WeaponsSheet, LaserColumnTilesVertically) {
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData("gfx/weapons.tga", image));
    // Columns 222 to 251 and rows 20 and 70 are the edges of the rectangle {222, 20, 252, 71} in
    // kWeaponRects; if that entry moves, these numbers must move with it.
    for (int x = 222; x < 252; ++x) {
        for (int c = 0; c < 4; ++c) {
            // Four bytes per pixel: on a sheet 512 wide, x 222 in row 20 starts at byte (20 * 512
            // + 222) * 4 = 41848, and c then picks the channel.
            const auto top = image.rgba[(20 * static_cast<std::size_t>(image.width) + x) * 4 + c];
            const auto bottom =
                image.rgba[(70 * static_cast<std::size_t>(image.width) + x) * 4 + c];
            // All four channels, alpha included, may differ by up to 8, which leaves room for
            // slight shading but not for a visible step.
            EXPECT_NEAR(top, bottom, 8) << "x " << x;
        }
    }
}

// Rows 20-60 of the energy bar hold the fill from x 4 up to 790, rows 60-120 the empty bar.
TEST(EnergyBar, FillAndEmptyBarCoverTheirRows) {
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData("gfx/bar1.tga", image));
    // Slices four pixels wide at both ends, x 4 to 7 and 786 to 789, show that the fill reaches
    // its full length without checking the middle.
    EXPECT_TRUE(holdsVisiblePixel(image, {4, 20, 8, 60}));
    EXPECT_TRUE(holdsVisiblePixel(image, {786, 20, 790, 60}));
    EXPECT_TRUE(holdsVisiblePixel(image, {0, 100, 800, 120}));
    // The 20 rows above the fill must be wholly transparent; the first pixel that is not ends the
    // test, so a bad sheet does not report thousands of failures.
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(alphaAt(image, x, y), 0) << x << ", " << y;
}

} // namespace
