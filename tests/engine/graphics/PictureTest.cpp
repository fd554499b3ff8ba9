#include "engine/graphics/KGraphic.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/platform/TestSeams.h"
#include "tests/engine/graphics/TestPictures.h"
#include "tests/support/TestDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr unsigned kGrey = 0x808080;

std::string fixture(const char* name) {
    return std::string(ORUVEK_FIXTURES) + "/" + name;
}

void clearTo(unsigned rgb) {
    KGraphic::setClearColor(static_cast<float>(rgb >> 16 & 0xFF) / 255,
                            static_cast<float>(rgb >> 8 & 0xFF) / 255,
                            static_cast<float>(rgb & 0xFF) / 255, 1);
    KGraphic::setView(0, 0, 0, 1, true);
}

// Left half red, right half blue, so that clamping and wrapping show at the edges.
std::uint32_t halves(int width, int x) {
    return x < width / 2 ? kRed : kBlue;
}

class PictureTest : public testing::Test {
protected:
    void SetUp() override { clearTo(kGrey); }
    TestDisplay screen;
};

TEST_F(PictureTest, RequiresOpenGLRectangleTexturesOnThisDriver) {
    // The rectangle-texture cases below assume the driver offers them (Mesa does).
    EXPECT_TRUE(screen.display().hasRectangleTextures());
}

// A square power-of-two picture takes the 2-D target even when rectangle textures exist:
// only a 2-D texture can repeat, so a doubled source rectangle shows the picture twice.
TEST_F(PictureTest, PowerOfTwoSquareTakesTheOrdinaryTarget) {
    KGraphic picture;
    ASSERT_TRUE(picture.loadPicture(
        writeTarga("square.tga", 256, 256, [](int x, int) { return halves(256, x); }).c_str(), true,
        true));
    picture.setRepeat(true);
    picture.blitOpaque(0, 0, 512, 1, 0, 10);
    EXPECT_EQ(screen.pixel(255, 10), rgbOf(kBlue));
    EXPECT_EQ(screen.pixel(256, 10), rgbOf(kRed));
    EXPECT_EQ(screen.pixel(511, 10), rgbOf(kBlue));
}

struct KindCase {
    bool hideRectangles;
    unsigned pastRightEdge; // what a source rectangle one texel too wide shows there
};

class NonSquareKindTest : public PictureTest, public testing::WithParamInterface<KindCase> {};

// 300 x 200: a rectangle texture of its own size clamps to its edge; a 512 x 512 texture has
// transparent black right of x 299 and below y 199.
TEST_P(NonSquareKindTest, TextureSizeShowsPastThePicture) {
    platform::seams::setRectangleTexturesHidden(GetParam().hideRectangles);
    KGraphic picture;
    ASSERT_TRUE(picture.loadPicture(
        writeTarga("wide.tga", 300, 200, [](int x, int) { return halves(300, x); }).c_str(), true,
        true));
    EXPECT_EQ(picture.getWidth(), 300);
    EXPECT_EQ(picture.getHeight(), 200);
    picture.blitOpaque(290, 190, 310, 210, 100, 100);
    EXPECT_EQ(screen.pixel(109, 109), rgbOf(kBlue));
    EXPECT_EQ(screen.pixel(110, 105), GetParam().pastRightEdge);
    EXPECT_EQ(screen.pixel(105, 110), GetParam().pastRightEdge);
    // Drawn with blending, the empty part lets the background through.
    picture.blit(290, 190, 310, 210, 200, 100);
    EXPECT_EQ(screen.pixel(215, 115), GetParam().hideRectangles ? kGrey : rgbOf(kBlue));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonSquareKindTest,
                         testing::Values(KindCase{false, rgbOf(kBlue)}, KindCase{true, 0x000000}));

TEST_F(PictureTest, TinyPictureGetsAFourByFourTexture) {
    platform::seams::setRectangleTexturesHidden(true);
    KGraphic picture;
    ASSERT_TRUE(picture.loadPicture(
        writeTarga("tiny.tga", 2, 2, [](int, int) { return kRed; }).c_str(), true, true));
    picture.blitOpaque(0, 0, 8, 8, 10, 10);
    EXPECT_EQ(screen.pixel(11, 11), rgbOf(kRed));
    EXPECT_EQ(screen.pixel(13, 13), 0x000000u); // inside the 4 x 4 texture, outside the picture
    EXPECT_EQ(screen.pixel(16, 16), 0x000000u); // clamped to the texture's empty edge
}

TEST_F(PictureTest, FileTypeIsFoundInTheLowerCasedPath) {
    const std::string upper = scratchPath("PATTERN.TGA");
    std::filesystem::copy_file(fixture("pattern.tga"), upper,
                               std::filesystem::copy_options::overwrite_existing);
    KGraphic picture;
    ASSERT_TRUE(picture.loadPicture(upper.c_str(), true, true));
    EXPECT_EQ(picture.getWidth(), 8);

    // The type named anywhere in the path counts; the later of two wins and a wrong guess is
    // corrected from the contents.
    const std::string folder = scratchPath("pictures.tga");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fixture("pattern.png"), folder + "/p.png",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(picture.loadPicture((folder + "/p.png").c_str(), true, true));
    EXPECT_EQ(picture.getHeight(), 4);
    EXPECT_TRUE(picture.loadPicture((folder + "/p.gif").c_str(), true, true)); // a Targa by name
    EXPECT_EQ(picture.getWidth(), 0);
    EXPECT_FALSE(picture.loadPicture(scratchPath("p.gif").c_str(), true, true));
}

TEST_F(PictureTest, MissingOrCorruptFileGivesAnEmptyPictureThatDrawsNothing) {
    KGraphic picture;
    EXPECT_TRUE(picture.loadPicture("/nonexistent/missing.png", true, true));
    EXPECT_EQ(picture.getWidth(), 0);
    EXPECT_EQ(picture.getHeight(), 0);
    picture.blitOpaque(0, 0, 64, 64, 10, 10);
    picture.blitEx(0, 0, 64, 64, 10, 10, 30, 2, 1);
    EXPECT_EQ(screen.pixel(20, 20), kGrey);
}

TEST_F(PictureTest, FileWithoutAlphaIsOpaque) {
    KGraphic picture;
    ASSERT_TRUE(picture.loadPicture(fixture("pattern.bmp").c_str(), true, true));
    picture.blit(0, 0, 8, 4, 10, 10);
    for (int x = 0; x < 8; ++x) {
        const unsigned expected = (unsigned(x * 32) << 16) | (unsigned(255 - x * 32));
        EXPECT_EQ(screen.pixel(10 + x, 10), expected) << x;
    }
}

TEST_F(PictureTest, ReloadingReplacesThePictureAndKeepsItsSettings) {
    KGraphic picture;
    picture.setBlendMode(false);
    ASSERT_TRUE(picture.loadPicture(
        writeTarga("a.tga", 4, 4, [](int, int) { return 0x80FF0000; }).c_str(), true, true));
    ASSERT_TRUE(picture.loadPicture(fixture("pattern.bmp").c_str(), true, true));
    EXPECT_EQ(picture.getWidth(), 8);
    clearTo(0x202020);
    picture.blit(0, 0, 1, 1, 10, 10); // (0, 0, 255) added to the background
    EXPECT_EQ(screen.pixel(10, 10), 0x2020FFu);
    picture.freePicture();
    EXPECT_EQ(picture.getWidth(), 0);
}

// Only the textures bound at the moment follow a later change of the smoothing switch.
TEST_F(PictureTest, SmoothingReachesNewTexturesAndTheBoundOnes) {
    const auto stripes = [](int x, int) { return x % 2 ? kBlue : kRed; };
    KGraphic earlier, bound;
    ASSERT_TRUE(earlier.loadPicture(writeTarga("s1.tga", 4, 4, stripes).c_str(), true, true));
    ASSERT_TRUE(bound.loadPicture(writeTarga("s2.tga", 4, 4, stripes).c_str(), true, true));
    KGraphic::setSmoothing(true);
    KGraphic later;
    ASSERT_TRUE(later.loadPicture(writeTarga("s3.tga", 4, 4, stripes).c_str(), true, true));
    const auto blended = [&](KGraphic& picture, int y) {
        picture.blitEx(0, 0, 4, 4, 100, y, 0, 8, 1); // 32 x 32 on screen about (102, y + 2)
        const unsigned rgb = screen.pixel(102 - 16 + 5, y + 2);
        return rgb != rgbOf(kRed) && rgb != rgbOf(kBlue);
    };
    EXPECT_FALSE(blended(earlier, 100));
    EXPECT_TRUE(blended(bound, 200));
    EXPECT_TRUE(blended(later, 300));
}

TEST_F(PictureTest, ScreenCopyHoldsTheBackBufferTopFirst) {
    for (const bool hide : {false, true}) {
        platform::seams::setRectangleTexturesHidden(hide);
        clearTo(kGrey);
        KGraphic::drawRect(10, 20, 30, 40, 1, 0, 0, 1);
        KGraphic copy;
        ASSERT_TRUE(copy.grabScreen());
        EXPECT_EQ(copy.getWidth(), 800);
        EXPECT_EQ(copy.getHeight(), 600);
        clearTo(0);
        copy.blitOpaque(0, 0, 800, 600, 0, 0);
        EXPECT_EQ(screen.pixel(10, 20), rgbOf(kRed)) << hide;
        EXPECT_EQ(screen.pixel(29, 39), rgbOf(kRed)) << hide;
        EXPECT_EQ(screen.pixel(30, 40), kGrey) << hide;
        EXPECT_EQ(screen.pixel(799, 599), kGrey) << hide;
    }
}

TEST(PictureBeforeScreenSize, WarnsAndGoesOn) {
    TestDisplay noWindow(false);
    screenSize() = {};
    KGraphic picture;
    ASSERT_EQ(noWindow.messages().size(), 1u);
    EXPECT_EQ(noWindow.messages()[0],
              (RecordedMessage{"Screen Dimensions not specified, you will not see anything",
                               "KGraphic::SetScreenSize Not Called!"}));
    EXPECT_EQ(picture.getWidth(), 0);
}

} // namespace
