#include "engine/graphics/ImageHeader.h"
#include "engine/graphics/PictureDecoding.h"
#include "engine/system/FileBytes.h"
#include "tests/engine/graphics/TestPictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::DecodedImage;
using platform::ImageType;
using Bytes = std::vector<std::uint8_t>;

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
    return readFileBytes(path.c_str());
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
    ASSERT_TRUE(decodePicture(fixture(c.file).c_str(), c.type, image));
    ASSERT_EQ(image.width, kPatternWidth);
    ASSERT_EQ(image.height, kPatternHeight);
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
    // Without a display only the header is read, for the same size.
    const auto extent = readPictureExtent(readFile(fixture(c.file)), c.type);
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->width, kPatternWidth);
    EXPECT_EQ(extent->height, kPatternHeight);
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
    ASSERT_TRUE(decodePicture(fixture("pattern.jpg").c_str(), ImageType::jpeg, image));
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
    ASSERT_TRUE(decodePicture(fixture("pattern.png").c_str(), ImageType::targa, image));
    EXPECT_EQ(image.width, kPatternWidth);
    EXPECT_TRUE(image.hasAlpha);
    const auto extent = readPictureExtent(readFile(fixture("pattern.png")), ImageType::targa);
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->width, kPatternWidth);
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
    // A missing file and a folder have no bytes.
    EXPECT_TRUE(readFile("/nonexistent/picture.tga").empty());
    EXPECT_TRUE(readFile(fixture("")).empty());
    DecodedImage image;
    EXPECT_FALSE(decodePicture("/nonexistent/picture.tga", ImageType::targa, image));
    write({0, 0, 2});
    EXPECT_FALSE(decodePicture(path_.c_str(), ImageType::targa, image));
    std::vector<std::uint8_t> png = readFile(fixture("pattern.png"));
    png.resize(40); // header intact, pixel data cut off
    write(png);
    EXPECT_FALSE(decodePicture(path_.c_str(), ImageType::png, image));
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
    EXPECT_FALSE(decodePicture(path_.c_str(), ImageType::targa, image));
    EXPECT_FALSE(readPictureExtent(targa, ImageType::targa));

    std::vector<std::uint8_t> png = readFile(fixture("pattern.png"));
    for (int i = 16; i < 24; ++i) png[i] = i % 4 < 2 ? 0 : 0xFF; // IHDR size 65535 x 65535
    write(png);
    EXPECT_FALSE(decodePicture(path_.c_str(), ImageType::png, image));
    EXPECT_FALSE(readPictureExtent(png, ImageType::png));
}

constexpr std::array kAllTypes = {ImageType::targa, ImageType::jpeg, ImageType::bitmap,
                                  ImageType::png,   ImageType::pcx,  ImageType::tiff};

bool decodesAsAnyType(const Bytes& file) {
    for (const ImageType type : kAllTypes) {
        DecodedImage image;
        if (decodePicture(file, type, image)) return true;
    }
    return false;
}

Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The reader of PNG files does not notice a short read and reads the same bytes forever: a
// cut file must fail before it gets there, wherever the cut falls.
TEST(ImageDecoderTest, CutPngFilesFailWithoutHanging) {
    const Bytes png = readFile(fixture("pattern.png"));
    constexpr std::size_t kHeaderEnd = 33; // signature and the 8 x 4 header chunk with its CRC
    Bytes cutAfterChunkHeader(png.begin(), png.begin() + kHeaderEnd);
    const Bytes chromaticity = {0, 0, 0, 32, 'c', 'H', 'R', 'M'};
    cutAfterChunkHeader.insert(cutAfterChunkHeader.end(), chromaticity.begin(), chromaticity.end());
    ASSERT_EQ(cutAfterChunkHeader.size(), 41u);
    DecodedImage image;
    EXPECT_FALSE(decodePicture(cutAfterChunkHeader, ImageType::png, image));
    EXPECT_FALSE(decodePicture(cutAfterChunkHeader, ImageType::targa, image));
    for (std::size_t size = 1; size < png.size(); ++size) {
        EXPECT_FALSE(decodesAsAnyType(Bytes(png.begin(), png.begin() + size))) << size << " bytes";
    }
}

// Only the six formats are read, whatever the file's name or contents: SDL2_image knows more,
// and a file sniffed as one of those would pass a header check made for another format.
TEST(ImageDecoderTest, OtherFormatsAreNeverDecoded) {
    const Bytes svg = bytesOf("<svg width=\"8\" height=\"4\"/>");
    const Bytes hugeSvg = bytesOf("<svg width=\"30000\" height=\"30000\"/>");
    const Bytes gif = {'G', 'I', 'F', '8', '9',  'a',  1,    0,    1, 0, 0x80, 0,
                       0,   0,   0,   0,   0xFF, 0xFF, 0xFF, ',',  0, 0, 0,    0,
                       1,   0,   1,   0,   0,    2,    2,    0x44, 1, 0, ';'};
    for (const Bytes& file : {svg, hugeSvg, gif}) {
        EXPECT_FALSE(decodesAsAnyType(file)) << std::string(file.begin(), file.end());
    }

    // A JPEG frame header of 257 x 257 without a zero byte (the SVG sniffer reads text up to
    // the first zero), then an SVG picture instead of the image data.
    const Bytes jpegFrame = {0xFF, 0xD8, 0xFF, 0xC0, 1, 1, 8, 1, 1, 1, 1};
    for (const Bytes& picture : {svg, hugeSvg}) {
        Bytes file = jpegFrame;
        file.insert(file.end(), picture.begin(), picture.end());
        ASSERT_TRUE(readImageExtent(file, ImageType::jpeg));
        DecodedImage image;
        EXPECT_FALSE(decodePicture(file, ImageType::jpeg, image))
            << image.width << " x " << image.height;
    }

    // A PCX header of 257 x 4 of a version the sniffer does not take for PCX, then an SVG
    // picture: it is read as PCX, or not at all.
    Bytes pcx(128, 1);
    const Bytes fields = {0x0A, 3, 1, 8, 1, 1, 1, 1, 1, 2, 4, 1};
    std::copy(fields.begin(), fields.end(), pcx.begin());
    pcx.insert(pcx.end(), svg.begin(), svg.end());
    ASSERT_TRUE(readImageExtent(pcx, ImageType::pcx));
    DecodedImage image;
    if (decodePicture(pcx, ImageType::pcx, image)) {
        EXPECT_EQ(image.width, 257);
        EXPECT_EQ(image.height, 4);
    }
}

// The PCX reader allocates the line it decodes from the header's signed bytes per line.
TEST(ImageDecoderTest, PcxBytesPerLineMustFitTheWidthAndDepth) {
    const Bytes pcx = readFile(fixture("pattern.pcx"));
    ASSERT_EQ(pcx[3], 8); // bits per plane, for a width of 8: 8 bytes per line are needed
    struct Case {
        std::int16_t bytesPerLine;
        bool decodes;
    };
    for (const Case c : {Case{8, true}, Case{-2, false}, Case{-32768, false}, Case{0, false},
                         Case{7, false}, Case{32767, false}}) {
        Bytes file = pcx;
        file[66] = static_cast<std::uint8_t>(c.bytesPerLine & 0xFF);
        file[67] = static_cast<std::uint8_t>((c.bytesPerLine >> 8) & 0xFF);
        DecodedImage image;
        EXPECT_EQ(decodePicture(file, ImageType::pcx, image), c.decodes) << c.bytesPerLine;
    }
}

// Restart markers have no length: the header check steps over them as the decoder does, so it
// finds the frame the decoder will read.
TEST(ImageHeaderTest, JpegMarkersWithoutLengthAreSteppedOver) {
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xD0, 0xFF, 0xC0, 0, 11, 8, 0, 4, 0, 8, 1, 1, 0x11, 0};
    const auto extent = readImageExtent(jpeg, ImageType::jpeg);
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->width, 8);
    EXPECT_EQ(extent->height, 4);
}

} // namespace
