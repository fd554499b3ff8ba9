// data\sprites\sprites.ini, read the way the sprite bank reads it, and the pictures it names.
#include "engine/system/KIniFile.h"
#include "tests/tools/contentgen/ContentFiles.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Opens the list afresh for each test. A failed ASSERT in SetUp makes GoogleTest skip the test
// body, so the tests may take ini as open.
class SpriteList : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ini.open(dataPath("sprites/sprites.ini").c_str())); }
    // Turns a failed lookup into a marker text, so that an absent key can be told from one with an
    // empty value. The tests compare against that exact text.
    std::string value(const char* section, const std::string& key) const {
        char text[256];
        return ini.getString(section, key.c_str(), text, sizeof text) ? text : "<missing>";
    }
    KIniFile ini;
};

TEST_F(SpriteList, UsesCrLfLineEnds) {
    const std::vector<std::uint8_t> bytes = readBytes(dataPath("sprites/sprites.ini"));
    ASSERT_FALSE(bytes.empty());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a line feed without a carriage return before it fails. The test for i > 0 comes
        // first because a line feed at byte 0 has no byte before it to read.
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "byte " << i;
        }
    }
}

// "A<n>", built by appending: GCC 12 warns falsely about the plain concatenation when it
// optimises.
std::string pictureKey(int n) {
    std::string key = "A";
    key += std::to_string(n);
    return key;
}

TEST_F(SpriteList, NamesPictures1To36AndEveryOneDecodes) {
    for (int n = 1; n <= 36; ++n) {
        const std::string file = value("ALIENSGFX", pictureKey(n));
        // Stops on a missing key; otherwise the next step would try to decode a file named after
        // the marker text.
        ASSERT_NE(file, "<missing>") << "A" << n;
        platform::DecodedImage image;
        EXPECT_TRUE(decodeData("sprites/" + file, image)) << file;
        EXPECT_TRUE(image.hasAlpha) << file;
    }
    // Fixes the upper end: a 37th picture in the list fails here until the loop's bound is raised
    // with it.
    EXPECT_EQ(value("ALIENSGFX", "A37"), "<missing>");
}

TEST_F(SpriteList, DescribesKinds2To22) {
    for (int k = 2; k <= 22; ++k) {
        EXPECT_NE(value("SPRITES", "SP" + std::to_string(k)), "<missing>") << k;
        EXPECT_GT(ini.getInt("SPRITES", ("LIFE" + std::to_string(k)).c_str()), 0) << k;
    }
    EXPECT_EQ(value("SPRITES", "SP23"), "<missing>");
}

// The big aliens change behaviour at fixed hit points; they must start above the first.
TEST_F(SpriteList, BigAliensStartAboveTheirFirstThreshold) {
    EXPECT_GT(ini.getInt("SPRITES", "LIFE8"), 600);
    EXPECT_GT(ini.getInt("SPRITES", "LIFE9"), 800);
    EXPECT_GT(ini.getInt("SPRITES", "LIFE22"), 1700);
    // The remaining kinds stay between 1 and 10. The loop skips 8 and 9 and ends at 21 because
    // those two and 22 are checked above.
    for (int k = 2; k <= 21; ++k) {
        if (k == 8 || k == 9) continue;
        const int life = ini.getInt("SPRITES", ("LIFE" + std::to_string(k)).c_str());
        EXPECT_GE(life, 1) << k;
        EXPECT_LE(life, 10) << k;
    }
}

struct SizeCase {
    int picture;
    int width, height;
};

// Pictures whose size the aliens' firing offsets assume.
constexpr SizeCase kSizes[] = {
    {3, 44, 48},  {7, 32, 40},  {10, 60, 48}, {14, 56, 60}, {15, 120, 120}, {16, 110, 110},
    {17, 50, 48}, {22, 56, 50}, {29, 44, 48}, {32, 50, 48}, {33, 200, 190}, {36, 200, 190},
};

TEST_F(SpriteList, PicturesHaveTheSizesTheOffsetsAssume) {
    for (const SizeCase& size : kSizes) {
        platform::DecodedImage image;
        const std::string name = value("ALIENSGFX", pictureKey(size.picture));
        // Stops before the size checks, as there is no picture to measure when decoding fails.
        ASSERT_TRUE(decodeData("sprites/" + name, image));
        EXPECT_EQ(image.width, size.width) << "picture " << size.picture;
        EXPECT_EQ(image.height, size.height) << "picture " << size.picture;
    }
}

} // namespace
