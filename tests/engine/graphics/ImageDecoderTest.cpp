#include "engine/platform/ImageDecoder.h"

#include "tests/engine/graphics/TestPictures.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using platform::DecodedImage;
using platform::ImageType;

namespace {

// The fixtures were written by ImageMagick from this 8 x 4 pattern.
constexpr int kPatternWidth = 8;
constexpr int kPatternHeight = 4;
std::uint8_t patternByte(int x, int y, int channel) {
    switch (channel) {
    case 0:
        return static_cast<std::uint8_t>(x * 32);
    case 1:
        return static_cast<std::uint8_t>(y * 64);
    case 2:
        return static_cast<std::uint8_t>(255 - x * 32);
    default:
        return static_cast<std::uint8_t>(255 - 16 * (x + y));
    }
}

std::string fixture(const char* name) {
    return std::string(ORUVEK_FIXTURES) + "/" + name;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Lossless {
    const char* file;
    ImageType type;
    bool hasAlpha;
    bool premultipliedOnTheWay; // colours come back through a multiplication by alpha
};

class LosslessDecodeTest : public testing::TestWithParam<Lossless> {};

TEST_P(LosslessDecodeTest, DecodesTheEncodersPixelsExactly) {
    const Lossless& c = GetParam();
    DecodedImage image;
    ASSERT_TRUE(platform::decodeImage(fixture(c.file).c_str(), c.type, image));
    ASSERT_EQ(image.width, kPatternWidth);
    ASSERT_EQ(image.height, kPatternHeight);
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
    const int channels = c.hasAlpha ? 4 : 3;
    for (int y = 0; y < kPatternHeight; ++y) {
        for (int x = 0; x < kPatternWidth; ++x) {
            for (int ch = 0; ch < channels; ++ch) {
                const int alpha = patternByte(x, y, 3);
                const int tolerance = c.premultipliedOnTheWay && ch < 3 ? 255 / alpha + 1 : 0;
                EXPECT_NEAR(image.rgba[(y * kPatternWidth + x) * 4 + ch], patternByte(x, y, ch),
                            tolerance)
                    << c.file << " at " << x << "," << y << " channel " << ch;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessDecodeTest,
                         testing::Values(Lossless{"pattern.tga", ImageType::targa, true, false},
                                         Lossless{"pattern.png", ImageType::png, true, false},
                                         Lossless{"pattern.tif", ImageType::tiff, true, true},
                                         Lossless{"pattern.bmp", ImageType::bitmap, false, false},
                                         Lossless{"pattern.pcx", ImageType::pcx, false, false}));

// JPEG is lossy: compare with ImageMagick's own reading of the file it wrote.
TEST(ImageDecoderTest, JpegMatchesTheEncodersOwnReading) {
    DecodedImage image;
    ASSERT_TRUE(platform::decodeImage(fixture("pattern.jpg").c_str(), ImageType::jpeg, image));
    ASSERT_EQ(image.width, kPatternWidth);
    ASSERT_EQ(image.height, kPatternHeight);
    EXPECT_FALSE(image.hasAlpha);
    const std::vector<std::uint8_t> expected = readFile(fixture("pattern.jpg.rgb"));
    ASSERT_EQ(expected.size(), std::size_t{kPatternWidth * kPatternHeight * 3});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(image.rgba[i / 3 * 4 + i % 3], expected[i], 2) << "byte " << i;
    }
}

TEST(ImageDecoderTest, WrongTypeIsRetriedByContents) {
    DecodedImage image;
    ASSERT_TRUE(platform::decodeImage(fixture("pattern.png").c_str(), ImageType::targa, image));
    EXPECT_EQ(image.width, kPatternWidth);
    EXPECT_TRUE(image.hasAlpha);
}

class ScratchFile : public testing::Test {
protected:
    void write(const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string path_ = scratchPath("decoder-scratch");
};

TEST_F(ScratchFile, MissingShortAndCorruptFilesFail) {
    DecodedImage image;
    EXPECT_FALSE(platform::decodeImage("/nonexistent/picture.tga", ImageType::targa, image));
    write({0, 0, 2});
    EXPECT_FALSE(platform::decodeImage(path_.c_str(), ImageType::targa, image));
    std::vector<std::uint8_t> png = readFile(fixture("pattern.png"));
    png.resize(40); // header intact, pixel data cut off
    write(png);
    EXPECT_FALSE(platform::decodeImage(path_.c_str(), ImageType::png, image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
}

// A header announcing 65535 x 65535 must not reach a decoder that would try to fill it.
TEST_F(ScratchFile, AbsurdSizesAreRefusedBeforeDecoding) {
    std::vector<std::uint8_t> targa = {0, 0, 2, 0,    0,    0,    0,    0,  0,
                                       0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 8};
    targa.resize(200, 0x7F);
    write(targa);
    DecodedImage image;
    EXPECT_FALSE(platform::decodeImage(path_.c_str(), ImageType::targa, image));

    std::vector<std::uint8_t> png = readFile(fixture("pattern.png"));
    for (int i = 16; i < 24; ++i) png[i] = i % 4 < 2 ? 0 : 0xFF; // IHDR size 65535 x 65535
    write(png);
    EXPECT_FALSE(platform::decodeImage(path_.c_str(), ImageType::png, image));
}

} // namespace
