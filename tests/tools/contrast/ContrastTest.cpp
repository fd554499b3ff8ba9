// The contrast meter on small made-up pictures, and the shipped content measured with it:
// every shot that hurts and every alien reads over every background.
#include "tools/contrast/ContentContrast.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kGrey{0.5f, 0.5f, 0.5f, 1};

Sprite square(Rgba colour, Blend blend, float opacity = 1) {
    return {Image(6, 6, colour), blend, opacity};
}

struct MeterCase {
    const char* what;
    Rgba ground;
    Sprite sprite;
    double ratio;
};

TEST(ContrastMeter, ComparesTheSpriteAsBlendedWithTheGroundAroundIt) {
    const MeterCase cases[] = {
        {"white over black", kBlack, square(kWhite, Blend::normal), 21},
        {"the ground's own colour", kGrey, square(kGrey, Blend::normal), 1},
        // Added light cannot brighten white any further.
        {"light added to white", kWhite, square(kWhite, Blend::additive), 1},
        // Half a white over black: the middle grey of sRGB, about a fifth of the light.
        {"half covering", kBlack, square(kWhite, Blend::normal, 0.5f), (0.214 + 0.05) / 0.05},
        {"grey light added to grey", kGrey, square(kGrey, Blend::additive), 1.05 / (0.214 + 0.05)},
    };
    for (const MeterCase& c : cases) {
        const Image ground(32, 32, c.ground);
        EXPECT_NEAR(placementContrast(ground, c.sprite, 5, 7), c.ratio, 0.02 * c.ratio) << c.what;
    }
}

// A sprite that is mostly clear counts only its opaque pixels, and a ground that changes
// under it counts only the part around it: a white dot on a black patch of a white ground.
TEST(ContrastMeter, CountsOnlyOpaquePixelsAndTheGroundAroundThem) {
    Image ground(64, 64, kWhite);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) ground.at(x, y) = kBlack;
    Sprite dot{Image(10, 10, {0, 0, 0, 0}), Blend::normal, 1};
    for (int y = 4; y < 6; ++y)
        for (int x = 4; x < 6; ++x) dot.picture.at(x, y) = kWhite;
    EXPECT_NEAR(placementContrast(ground, dot, 11, 11), 21, 0.1);
    EXPECT_EQ(opaqueExtent(dot.picture).width, 2);
    EXPECT_EQ(opaqueExtent(dot.picture).height, 2);
    // Over the white part the same dot cannot be seen at all.
    EXPECT_NEAR(placementContrast(ground, dot, 40, 40), 1, 0.01);
}

TEST(ContrastMeter, TakesTheTenthWorstPlacementAcrossTheGround) {
    // A ground white in its first 16 pixel rows: a tenth of the 16 x 16 grid of placements
    // falls there, where white cannot be told from the ground.
    Image ground(256, 160, kBlack);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x) ground.at(x, y) = kWhite;
    const ContrastFigure figure = measureContrast(ground, square(kWhite, Blend::normal));
    EXPECT_GT(figure.low, 1);
    EXPECT_NEAR(figure.median, 21, 0.1);
}

TEST(ContrastMeter, NamesAFolderItCannotRead) {
    ContentPictures pictures;
    std::string error;
    EXPECT_FALSE(loadContentPictures("/nonexistent", pictures, error));
    EXPECT_NE(error.find("jungle.tga"), std::string::npos);
}

class ShippedContent : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(loadContentPictures(ORUVEK_DATA_DIR, pictures, error)) << error;
    }
    static ContentPictures pictures;
};
ContentPictures ShippedContent::pictures;

TEST_F(ShippedContent, EveryShotAndAlienReadsOverEveryBackground) {
    for (const ContrastRow& row : measureContent(pictures)) {
        if (!row.mustRead) continue;
        for (int b = 0; b < kBackgrounds; ++b)
            EXPECT_GE(row.figures[static_cast<std::size_t>(b)].low, 3.0)
                << row.name << " over the " << kBackgroundNames[b];
    }
}

// What the player sees of a shot is as large as what hits him: its opaque part covers its
// hit box, give or take the pixel of the soft edge on each side.
TEST_F(ShippedContent, ShotsAreAsLargeAsTheirHitBoxes) {
    for (const Subject& subject : pictures.subjects) {
        if (subject.hitBox.width == 0) continue;
        const Extent seen = opaqueExtent(subject.sprite.picture);
        EXPECT_GE(seen.width, subject.hitBox.width - 2) << subject.name;
        EXPECT_GE(seen.height, subject.hitBox.height - 2) << subject.name;
    }
}

} // namespace
