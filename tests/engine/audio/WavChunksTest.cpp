/*
 * Checks what findWavChunks reports for one real wave file and for images bent in a single way
 * each. Format and data are judged separately, so a file can yield one without the other, and a
 * caller has to check both.
 */
#include "engine/audio/WavChunks.h"

#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each part is read as a C string and ends at its first zero byte, so zeros have to be added by
// the caller.
std::vector<std::uint8_t> bytesOf(std::initializer_list<const char*> parts) {
    std::vector<std::uint8_t> out;
    for (const char* part : parts) {
        const std::string text(part);
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

void append(std::vector<std::uint8_t>& image, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

TEST(WavChunksTest, FindsFormatAndDataOfARealFile) {
    const auto image = readBytes(fixture("tone.wav")); // made by sox: 8000 Hz mono 16-bit
    const WavChunks chunks = findWavChunks(image);
    ASSERT_TRUE(chunks.format.has_value());
    EXPECT_EQ(chunks.format->formatTag, 1);
    EXPECT_EQ(chunks.format->channels, 1);
    EXPECT_EQ(chunks.format->samplesPerSecond, 8000u);
    EXPECT_EQ(chunks.format->blockAlign, 2);
    EXPECT_EQ(chunks.format->bitsPerSample, 16);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data tag and length.
    EXPECT_EQ(chunks.dataOffset, 44u);
    EXPECT_EQ(chunks.dataBytes, 800);
}

TEST(WavChunksTest, OddLayoutsGiveWhatTheScanCanVouchFor) {
    const auto good = waveImage(1, 8000, 16, std::vector<std::uint8_t>(10, 7));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> image;
        bool hasFormat;
        std::int32_t dataBytes;
    };
    std::vector<Case> cases;
    cases.push_back({"well formed", good, true, 10});

    auto longer = good; // claims 1000 bytes, holds 10
    longer[40] = 0xE8;
    longer[41] = 0x03;
    cases.push_back({"data length beyond the file", longer, true, 10});

    auto noData = good;
    noData[36] = 'D';
    cases.push_back({"no data tag", noData, true, 0});

    // "data" first, "fmt " after it: the scan ends before the format.
    auto dataFirst = bytesOf({"RIFF\0\0\0\0WAVE"});
    // Only the letters before the first zero byte were copied; padding to 12 bytes puts the first
    // chunk where the scan expects it.
    dataFirst.resize(12);
    dataFirst.insert(dataFirst.end(), good.begin() + 36, good.end());
    dataFirst.insert(dataFirst.end(), good.begin() + 12, good.begin() + 36);
    cases.push_back({"fmt after data", dataFirst, false, 10});

    auto cutFormat = bytesOf({"RIFF....WAVEfmt "});
    append(cutFormat, 16);
    // The chunk claims 16 bytes but only 4 follow, so no format may be reported.
    cutFormat.insert(cutFormat.end(), {1, 0, 1, 0});
    cases.push_back({"format record cut off by the end", cutFormat, false, 0});

    auto tagAtEnd = bytesOf({"RIFF....WAVEdata"});
    tagAtEnd.insert(tagAtEnd.end(), {5, 0}); // only a part of the length
    cases.push_back({"data tag without its length", tagAtEnd, false, 0});

    auto negative = good;
    // The length 10 becomes 0x8000000A, which is -2147483638 as a signed number. It is passed on
    // as it stands, not cut to the file like the 1000 above.
    negative[43] = 0x80;
    cases.push_back({"length above 2^31", negative, true, -2147483638});

    cases.push_back({"too short to scan", bytesOf({"data"}), false, 0});

    for (const auto& c : cases) {
        const WavChunks chunks = findWavChunks(c.image);
        EXPECT_EQ(chunks.format.has_value(), c.hasFormat) << c.name;
        EXPECT_EQ(chunks.dataBytes, c.dataBytes) << c.name;
        // Whatever the layout, the reported data must lie inside the image; a negative length
        // counts as no bytes here.
        EXPECT_LE(chunks.dataOffset + std::max(chunks.dataBytes, 0), c.image.size()) << c.name;
    }
}

} // namespace
