// Every picture the game names exists, decodes through the engine's decoder and has the size
// and the kind (with or without alpha) that the game's code relies on.
#include "engine/graphics/ImageFormats.h"
#include "tests/tools/contentgen/ContentFiles.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct PictureCase {
    const char* name;
    int minWidth, maxWidth, minHeight, maxHeight;
};

// Exact sizes where the game's rectangles depend on them, ranges where the layout says
// "about".
constexpr PictureCase kPictures[] = {
    {"gfx/mouse.tga", 16, 32, 16, 32},          {"gfx/trebuchet.tga", 256, 512, 116, 512},
    {"gfx/rotw.tga", 128, 512, 32, 512},        {"gfx/fonte2.tga", 128, 128, 128, 128},
    {"gfx/plopq.bmp", 112, 112, 124, 124},      {"gfx/logo1.bmp", 400, 560, 160, 240},
    {"gfx/morwynd.bmp", 120, 200, 40, 80},      {"gfx/vrx.bmp", 90, 150, 40, 80},
    {"gfx/ways.bmp", 800, 800, 600, 600},       {"gfx/waysblack.bmp", 800, 800, 600, 600},
    {"gfx/options.bmp", 800, 800, 600, 600},    {"gfx/gameover.bmp", 800, 800, 600, 600},
    {"gfx/eagle.bmp", 800, 800, 600, 600},      {"gfx/tiger.bmp", 800, 800, 600, 600},
    {"gfx/dragon.bmp", 800, 800, 600, 600},     {"gfx/congratext.tga", 400, 520, 100, 200},
    {"gfx/shippy.tga", 46, 46, 210, 210},       {"gfx/weapons.tga", 512, 512, 512, 512},
    {"gfx/bar1.tga", 800, 800, 120, 120},       {"gfx/jungle.tga", 256, 256, 256, 256},
    {"gfx/marine.tga", 256, 256, 256, 256},     {"gfx/volcano.tga", 256, 256, 256, 256},
    {"gfx/water.tga", 256, 256, 256, 256},      {"gfx/lava.tga", 256, 256, 256, 256},
    {"gfx/bonus/shield.tga", 24, 40, 24, 40},   {"gfx/bonus/speedup.tga", 24, 40, 24, 40},
    {"gfx/bonus/powerup.tga", 24, 40, 24, 40},  {"gfx/bonus/bonus1000.tga", 24, 40, 24, 40},
    {"gfx/bonus/maxpower.tga", 24, 40, 24, 40}, {"gfx/bonus/smartbomb.tga", 24, 40, 24, 40},
    {"gfx/bonus/autofire.tga", 24, 40, 24, 40}, {"gfx/bonus/electro.tga", 24, 40, 24, 40},
    {"gfx/startup.bmp", 131, 131, 120, 120},    {"page1.jpg", 640, 640, 480, 480},
};

class PictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, DecodesWithItsSize) {
    const PictureCase& picture = GetParam();
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData(picture.name, image)) << picture.name;
    EXPECT_GE(image.width, picture.minWidth);
    EXPECT_LE(image.width, picture.maxWidth);
    EXPECT_GE(image.height, picture.minHeight);
    EXPECT_LE(image.height, picture.maxHeight);
    // Pictures the game blends carry alpha; the bitmaps and the notice are opaque.
    const bool alphaFormat = std::strstr(picture.name, ".tga") != nullptr;
    EXPECT_EQ(image.hasAlpha, alphaFormat);
}

INSTANTIATE_TEST_SUITE_P(Content, PictureFile, testing::ValuesIn(kPictures),
                         [](const auto& test) { return testNameOf(test.param.name); });

template <typename T> T readRecord(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    T record{};
    if (bytes.size() >= offset + sizeof record)
        std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

// Packed fields are copied out before the checks bind references to them.
// The headers are written as the engine's own layouts describe them.
TEST(PictureHeaders, TargaFilesAreTrueColourWithEightAlphaBits) {
    for (const PictureCase& picture : kPictures) {
        if (!std::strstr(picture.name, ".tga")) continue;
        const std::vector<std::uint8_t> bytes = readBytes(dataPath(picture.name));
        const auto header = readRecord<TgaHeader>(bytes, 0);
        EXPECT_EQ(int{header.imageType}, int{kTgaTrueColor}) << picture.name;
        EXPECT_EQ(int{header.bitsPerPixel}, 32) << picture.name;
        EXPECT_EQ(header.descriptor & kTgaAlphaBitsMask, 8) << picture.name;
        EXPECT_EQ(bytes.size(), sizeof(TgaHeader) + std::size_t{header.width} * header.height * 4)
            << picture.name;
    }
}

TEST(PictureHeaders, BitmapsAreUncompressedTwentyFourBit) {
    for (const PictureCase& picture : kPictures) {
        if (!std::strstr(picture.name, ".bmp")) continue;
        const std::vector<std::uint8_t> bytes = readBytes(dataPath(picture.name));
        const auto file = readRecord<BmpFileHeader>(bytes, 0);
        const auto info = readRecord<BmpInfoHeader>(bytes, sizeof(BmpFileHeader));
        EXPECT_EQ(std::memcmp(file.magic, "BM", 2), 0) << picture.name;
        EXPECT_EQ(std::size_t{file.fileSize}, bytes.size()) << picture.name;
        EXPECT_EQ(int{info.bitsPerPixel}, 24) << picture.name;
        EXPECT_EQ(std::uint32_t{info.compression}, kBmpNoCompression) << picture.name;
        const std::size_t row = (static_cast<std::size_t>(info.width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(bytes.size(), file.pixelOffset + row * static_cast<std::size_t>(info.height))
            << picture.name;
    }
}

// Tiles are drawn side by side and scrolled: the step across an edge must look like any
// step inside the tile.
TEST(BackgroundTiles, HaveNoSeamAtTheirEdges) {
    for (const char* name :
         {"gfx/jungle.tga", "gfx/marine.tga", "gfx/volcano.tga", "gfx/water.tga", "gfx/lava.tga"}) {
        platform::DecodedImage image;
        ASSERT_TRUE(decodeData(name, image)) << name;
        auto at = [&](int x, int y, int c) {
            return static_cast<int>(
                image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]);
        };
        auto rowStep = [&](int y1, int y2) {
            long sum = 0;
            for (int x = 0; x < image.width; ++x)
                for (int c = 0; c < 4; ++c) sum += std::abs(at(x, y1, c) - at(x, y2, c));
            return static_cast<double>(sum) / image.width;
        };
        auto columnStep = [&](int x1, int x2) {
            long sum = 0;
            for (int y = 0; y < image.height; ++y)
                for (int c = 0; c < 4; ++c) sum += std::abs(at(x1, y, c) - at(x2, y, c));
            return static_cast<double>(sum) / image.height;
        };
        double insideRows = 0, insideColumns = 0;
        for (int i = 1; i < image.height; ++i) insideRows += rowStep(i - 1, i);
        for (int i = 1; i < image.width; ++i) insideColumns += columnStep(i - 1, i);
        insideRows /= image.height - 1;
        insideColumns /= image.width - 1;
        EXPECT_LT(rowStep(image.height - 1, 0), 2 * insideRows + 2) << name;
        EXPECT_LT(columnStep(image.width - 1, 0), 2 * insideColumns + 2) << name;
    }
}

// A tile repeats across the screen every tile width: a band of it that is brighter or darker
// than the rest stands on screen as a column, repeated as a grid.
TEST(BackgroundTiles, SpreadTheirLightEvenlyAcrossColumns) {
    constexpr int kBand = 32;
    for (const char* name :
         {"gfx/jungle.tga", "gfx/marine.tga", "gfx/volcano.tga", "gfx/water.tga", "gfx/lava.tga"}) {
        platform::DecodedImage image;
        ASSERT_TRUE(decodeData(name, image)) << name;
        std::vector<double> bands(static_cast<std::size_t>(image.width / kBand));
        double total = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < kBand * static_cast<int>(bands.size()); ++x) {
                const std::uint8_t* p =
                    &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                const double light = (p[0] + p[1] + p[2]) * p[3] / (3.0 * 255);
                bands[static_cast<std::size_t>(x / kBand)] += light;
                total += light;
            }
        }
        const double mean = total / static_cast<double>(bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_GT(bands[i], 0.75 * mean) << name << ", columns from " << i * kBand;
            EXPECT_LT(bands[i], 1.25 * mean) << name << ", columns from " << i * kBand;
        }
    }
}

TEST(Pointer, TipIsTheTopLeftPixel) {
    platform::DecodedImage image;
    ASSERT_TRUE(decodeData("gfx/mouse.tga", image));
    EXPECT_GT(alphaAt(image, 0, 0), 128);
}

struct RegionCase {
    const char* name;
    int x1, y1, x2, y2;
    double minLight, maxLight; // mean of r, g and b, 0..255
};

// Where the game draws over a picture or fades it over a plain screen, the picture's own
// colour there must suit.
constexpr RegionCase kRegions[] = {
    {"gfx/ways.bmp", 0, 0, 800, 30, 0, 40},             // the best scores are printed here
    {"gfx/gameover.bmp", 782, 582, 797, 598, 200, 255}, // the countdown, in black
    {"gfx/plopq.bmp", 0, 0, 112, 2, 250, 255},          // faded over the white menu
    {"gfx/logo1.bmp", 0, 0, 480, 2, 250, 255},
    {"gfx/morwynd.bmp", 0, 0, 160, 2, 250, 255},
    {"gfx/vrx.bmp", 0, 0, 120, 2, 250, 255},
};

TEST(PictureRegions, SuitWhatTheGameDrawsThere) {
    for (const RegionCase& region : kRegions) {
        platform::DecodedImage image;
        ASSERT_TRUE(decodeData(region.name, image)) << region.name;
        double sum = 0;
        for (int y = region.y1; y < region.y2; ++y) {
            for (int x = region.x1; x < region.x2; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
                sum += (image.rgba[at] + image.rgba[at + 1] + image.rgba[at + 2]) / 3.0;
            }
        }
        const double mean = sum / ((region.x2 - region.x1) * (region.y2 - region.y1));
        EXPECT_GE(mean, region.minLight) << region.name;
        EXPECT_LE(mean, region.maxLight) << region.name;
    }
}

// The help page opens in a browser beside its pictures: every one it shows must be there.
TEST(HelpPage, EveryPictureItShowsIsThere) {
    const std::vector<std::uint8_t> bytes = readBytes(dataPath("help/index.html"));
    const std::string page(bytes.begin(), bytes.end());
    ASSERT_FALSE(page.empty());
    int pictures = 0;
    for (std::size_t at = page.find("src=\""); at != std::string::npos;
         at = page.find("src=\"", at + 1)) {
        const std::size_t start = at + 5;
        const std::string name = page.substr(start, page.find('"', start) - start);
        platform::DecodedImage image;
        EXPECT_TRUE(decodeData("help/" + name, image)) << name;
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

} // namespace
