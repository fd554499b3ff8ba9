// Text whose words stand a narrow space apart (the font's own space is a title's): its widths,
// the keys line centred on the screen, and the replay theatre's text.
#include "game/app/NarrowText.h"

#include "engine/graphics/KGraphic.h"
#include "game/app/KeysLine.h"
#include "game/app/Screens.h"
#include "tests/game/app/GameTest.h"
#include "tests/game/app/ScreenScript.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using NarrowTextTest = GameTest;

int glyphAdvance(char c) {
    return kGameFontGlyphs[theApp.gameFont->findGlyph(c)].advance;
}

// The columns of the frame with ink in the 12 rows from y (the frame is read bottom row first).
std::vector<int> inkedColumns(const std::vector<std::uint8_t>& rgb, int y,
                              const std::function<bool(std::uint8_t red)>& inked) {
    std::vector<int> columns;
    for (int x = 0; x < 800; ++x) {
        for (int row = y; row < y + 12; ++row) {
            if (inked(rgb[((599 - row) * 800 + x) * 3])) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

int widestGap(const std::vector<int>& columns) {
    int gap = 0;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        gap = std::max(gap, columns[i] - columns[i - 1] - 1);
    }
    return gap;
}

TEST_F(NarrowTextTest, EachSpaceAdvancesByTheNarrowSpace) {
    const int n = glyphAdvance('n');
    struct Case {
        const char* text;
        int spacing;
        int width;
    };
    const Case cases[] = {
        {"nn", 0, 2 * n},
        {"nn nn", 0, 4 * n + kNarrowSpace},
        {"nn  nn", 1, 4 * (n + 1) + 2 * kNarrowSpace},
        {" n ", 2, n + 2 + 2 * kNarrowSpace},
        {"", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(narrowTextWidth(*theApp.gameFont, c.text, c.spacing), c.width)
            << '"' << c.text << "\" " << c.spacing;
    }
}

TEST_F(NarrowTextTest, TheKeysLinesWordsStandANarrowSpaceApartAndTheLineIsCentred) {
    constexpr int kY = 300;
    KGraphic::setClearColor(1, 1, 1, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    drawKeysLine("nn nn", KeysLineGround::light, kY);
    const std::vector<int> inked =
        inkedColumns(test.frame(), kY, [](std::uint8_t red) { return red < 160; });
    ASSERT_FALSE(inked.empty());
    EXPECT_GT(widestGap(inked), 1) << "the words stand apart";
    EXPECT_LT(widestGap(inked), glyphAdvance('n')) << "by less than a letter";
    EXPECT_NEAR((inked.front() + inked.back()) / 2.0, 400, 2);
}

TEST_F(NarrowTextTest, TheTheatresWordsStandANarrowSpaceApart) {
    // With no replays, the list's first row says so, in words; the keys line is its own.
    constexpr int kFirstRowY = 92;
    std::vector<int> inked;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == 3) {
            inked =
                inkedColumns(test.frame(), kFirstRowY, [](std::uint8_t red) { return red > 128; });
        }
        if (frame == 4) ScreenScript::hold(input, {usb::kEscape});
    });
    runTheatre();
    ASSERT_GT(inked.size(), 100u) << "a row of words";
    EXPECT_GT(widestGap(inked), 1) << "the words stand apart";
    EXPECT_LT(widestGap(inked), glyphAdvance('n')) << "by less than a letter";
}

} // namespace
