#include "engine/graphics/TextureAtlas.h"

#include "engine/graphics/KGraphic.h"
#include "engine/platform/TestSeams.h"
#include "tests/engine/graphics/TestPictures.h"
#include "tests/support/TestDisplay.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

constexpr int kWidth = 800;

// Texels whose colour tells where they lie, half transparent at the edges, so that anything
// sampled past an edge or from a neighbour shows.
std::uint32_t marked(int x, int y, int width, int height) {
    const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    return (edge ? 0x80000000u : 0xFF000000u) | (unsigned(x * 7 & 0xFF) << 16) |
           (unsigned(y * 11 & 0xFF) << 8) | unsigned((x + y) * 3 & 0xFF);
}

struct PictureFile {
    const char* name;
    int width;
    int height;
    bool keepAlpha;
};

// A rectangle texture's size, a power-of-two square, one that keeps no alpha, a wide one.
constexpr std::array<PictureFile, 4> kFiles = {{
    {"odd.tga", 30, 20, true},
    {"square.tga", 32, 32, true},
    {"opaque.tga", 24, 24, false},
    {"wide.tga", 130, 40, true},
}};

struct AtlasCase {
    bool hideRectangles;
    bool smooth;
};

class TextureAtlasTest : public testing::TestWithParam<AtlasCase> {
protected:
    void SetUp() override {
        platform::seams::setRectangleTexturesHidden(GetParam().hideRectangles);
        KGraphic::setSmoothing(GetParam().smooth);
    }
    void TearDown() override {
        platform::seams::setRectangleTexturesHidden(false);
        KGraphic::setSmoothing(false);
    }

    // Every way the game draws a picture: whole and 1:1, turned, zoomed, mirrored, faded,
    // opaque, a part of it, and finally past its edge and repeated. Turned and zoomed quads
    // only when smooth: sampled nearest, a pixel right on a texel's border may round to either
    // side once the coordinates carry the picture's place in the atlas.
    std::vector<std::uint8_t> drawScene(TextureAtlas* atlas) {
        const bool turn = GetParam().smooth;
        std::array<KGraphic, kFiles.size()> pictures;
        pictures[1].setRepeat(true); // so never in the atlas
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            const PictureFile& f = kFiles[i];
            const std::string path = writeTarga(f.name, f.width, f.height, [&](int x, int y) {
                return marked(x, y, f.width, f.height);
            });
            EXPECT_TRUE(pictures[i].loadPicture(path.c_str(), true, f.keepAlpha, atlas));
        }
        KGraphic::setClearColor(0.2f, 0.3f, 0.4f, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            KGraphic& p = pictures[i];
            const float w = p.getWidth(), h = p.getHeight();
            const int row = static_cast<int>(i) * 140 + 10;
            p.blit(0, 0, w, h, 10, row);
            p.blitEx(0, 0, w, h, 160, row, 0, 1, 0.6f, true, false);
            if (turn) {
                p.blitEx(0, 0, w, h, 230, row, 30, 1, 1);
                p.blitEx(0, 0, w, h, 300, row, -47, 2.5f, 0.6f, true, false);
                p.blitEx(0, 0, w, h, 450, row, 0, 0.7f, 1, false, true);
            }
            p.blitOpaque(0, 0, w, h, 560, row);
            p.blit(3, 2, w - 5, h - 1, 640, row, true, true);
        }
        pictures[0].blitEx(20, 10, 40, 30, 720, 10, turn ? 15 : 0, turn ? 2 : 1, 1);
        pictures[1].blit(0, 0, 96, 48, 700, 150);
        pictures[2].setRepeat(true);
        pictures[2].blit(0, 0, 72, 24, 700, 300);
        return screen.frame();
    }

    TestDisplay screen;
};

// To the level: a turned quad's texture coordinates carry the picture's place in the atlas,
// and where their last bit tips a filtering weight a channel may come out a level apart.
TEST_P(TextureAtlasTest, PicturesInAnAtlasDrawWhatTexturesOfTheirOwnDraw) {
    const std::vector<std::uint8_t> own = drawScene(nullptr);
    TextureAtlas atlas;
    const std::vector<std::uint8_t> shared = drawScene(&atlas);
    std::size_t offByOne = 0, wrong = 0;
    std::optional<std::size_t> firstWrong;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const int difference = std::abs(int(own[i]) - int(shared[i]));
        offByOne += difference == 1;
        if (difference <= 1) continue;
        ++wrong;
        if (!firstWrong) firstWrong = i / 3;
    }
    EXPECT_EQ(wrong, 0u) << "first at " << *firstWrong % kWidth << ", " << *firstWrong / kWidth;
    EXPECT_LE(offByOne, 16u);
    // Not both blank: the pictures were drawn.
    EXPECT_NE(screen.pixel(15, 15), 0x334C66u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextureAtlasTest,
                         testing::Values(AtlasCase{false, true}, AtlasCase{false, false},
                                         AtlasCase{true, true}, AtlasCase{true, false}));

// The texture goes with the atlas's last picture: a display opened afterwards, as each of the
// benchmark's scenes opens one, gets a texture of its own rather than a name it never made.
TEST(TextureAtlasDisplays, AnAtlasEmptiedInOneDisplayFillsAgainInTheNext) {
    TextureAtlas atlas;
    const std::string path = writeTarga("red.tga", 16, 16, [](int, int) { return 0xFFFF0000u; });
    for (int display = 0; display < 2; ++display) {
        TestDisplay screen;
        KGraphic picture;
        ASSERT_TRUE(picture.loadPicture(path.c_str(), true, true, &atlas));
        KGraphic::setView(0, 0, 0, 1, true);
        picture.blit(0, 0, 16, 16, 40, 40);
        EXPECT_EQ(screen.pixel(48, 48), 0xFF0000u) << "display " << display;
    }
}

} // namespace
