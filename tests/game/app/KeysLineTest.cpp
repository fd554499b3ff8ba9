// The line by which a screen names its keys: its words a narrow space apart (the font's own
// space is a title's), the whole line centred on the screen.
#include "game/app/KeysLine.h"

#include "engine/graphics/KGraphic.h"
#include "tests/game/app/GameTest.h"

#include <algorithm>
#include <vector>

namespace {

using KeysLineTest = GameTest;

TEST_F(KeysLineTest, WordsStandANarrowSpaceApartAndTheLineIsCentred) {
    constexpr int kY = 300;
    KGraphic::setClearColor(1, 1, 1, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    drawKeysLine("nn nn", KeysLineGround::light, kY);
    const std::vector<std::uint8_t> rgb = test.frame();
    // The columns with ink in the line's rows (the frame is read bottom row first).
    std::vector<int> inked;
    for (int x = 0; x < 800; ++x) {
        for (int y = kY; y < kY + 12; ++y) {
            if (rgb[((599 - y) * 800 + x) * 3] < 160) {
                inked.push_back(x);
                break;
            }
        }
    }
    ASSERT_FALSE(inked.empty());
    int gap = 0;
    for (std::size_t i = 1; i < inked.size(); ++i) gap = std::max(gap, inked[i] - inked[i - 1] - 1);
    const int glyphWidth = kGameFontGlyphs[theApp.gameFont->findGlyph('n')].advance;
    EXPECT_GT(gap, 1) << "the words stand apart";
    EXPECT_LT(gap, glyphWidth) << "by less than a letter";
    EXPECT_NEAR((inked.front() + inked.back()) / 2.0, 400, 2);
}

} // namespace
