/*
 * Checks how the sprite bank is filled from a list of picture names and kind lives, and what it
 * holds when entries are missing. SetUp makes a scratch folder the program folder, and the tests
 * write their pictures and list below it. These files must be in place before loadSpriteBank,
 * after which the bank is read through its accessors. The bank is an ordinary member, so values
 * planted in it before a load show which slots the load leaves alone.
 */
#include "game/level/SpriteBank.h"

#include "engine/system/Paths.h"
#include "tests/game/level/LevelTestFiles.h"
#include "tests/support/TestDisplay.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SpriteBankTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(folder.path().c_str()); }
    void TearDown() override {
        freeSpriteBank(bank);
        setProgramFolder("");
    }

    // sprites.ini from its lines, with the CR LF line ends the reader expects.
    void writeList(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        folder.write("data/sprites/sprites.ini", text.data(), text.size());
    }
    // A blank 32-bit Targa whose size tells it apart.
    void writePicture(const std::string& name, int width, int height) const {
        std::array<unsigned char, 18> header{};
        header[2] = 2; // uncompressed true colour
        // Only the low byte of each size is written, so width and height must stay below 256.
        header[12] = static_cast<unsigned char>(width);
        header[14] = static_cast<unsigned char>(height);
        header[16] = 32;
        std::string bytes(header.begin(), header.end());
        bytes.append(static_cast<std::size_t>(width * height * 4), '\x7f');
        folder.write("data/sprites/" + name, bytes.data(), bytes.size());
    }
    float widthOf(int n) const {
        const KGraphic* picture = spritePicture(bank, n);
        // -1 stands for no picture at all, which keeps it apart from the width 0 of an empty
        // picture.
        return picture ? picture->getWidth() : -1.0f;
    }

    // Declared before the bank and therefore destroyed after it, so the display outlasts the
    // pictures.
    TestDisplay display;
    ScratchFolder folder;
    SpriteBank bank;
};

TEST_F(SpriteBankTest, FirstMissingPictureKeyEndsTheList) {
    writePicture("one.tga", 3, 2);
    writePicture("two.tga", 5, 4);
    // A3 is missing, so A4 is not reached although its picture exists. A01 is a different key from
    // A1 and does not replace it: picture 1 keeps width 3.
    writeList({"[ALIENSGFX]", "A1=one.tga", "A2=two.tga", "A4=one.tga", "A01=two.tga"});
    loadSpriteBank(bank);
    EXPECT_EQ(widthOf(0), -1.0f);
    EXPECT_EQ(widthOf(1), 3.0f);
    EXPECT_EQ(widthOf(2), 5.0f);
    EXPECT_EQ(spritePicture(bank, 2)->getHeight(), 4.0f);
    EXPECT_EQ(widthOf(3), -1.0f);
    EXPECT_EQ(widthOf(4), -1.0f);
    EXPECT_EQ(spritePicture(bank, -1), nullptr);
    EXPECT_EQ(spritePicture(bank, 150), nullptr);
}

TEST_F(SpriteBankTest, UnreadablePictureStaysAsAnEmptyPicture) {
    writeList({"[ALIENSGFX]", "A1=missing.tga"});
    loadSpriteBank(bank);
    // The slot is filled although the file is not there, so callers meet a picture of width 0 here
    // and not null.
    EXPECT_EQ(widthOf(1), 0.0f);
}

TEST_F(SpriteBankTest, FirstMissingKindKeyEndsTheLives) {
    writeList({"[SPRITES]", "SP2=insect", "LIFE2=3", "LIFE3=9", "SP4=eye", "LIFE4=5"});
    // The planted values show which kinds the load writes. Kinds are read from 2 on; SP3 is
    // missing, so neither LIFE3=9 nor LIFE4=5 replaces them.
    bank.lives[3] = 77;
    bank.lives[4] = 88;
    loadSpriteBank(bank);
    EXPECT_EQ(kindLife(bank, 2), 3);
    EXPECT_EQ(kindLife(bank, 3), 77);
    EXPECT_EQ(kindLife(bank, 4), 88);
    EXPECT_EQ(kindLife(bank, -1), 0);
    EXPECT_EQ(kindLife(bank, 150), 0);
}

TEST_F(SpriteBankTest, FreeEmptiesThePicturesAndKeepsTheLives) {
    writePicture("one.tga", 3, 2);
    writeList({"[ALIENSGFX]", "A1=one.tga", "A2=one.tga", "[SPRITES]", "SP2=x", "LIFE2=4"});
    loadSpriteBank(bank);
    freeSpriteBank(bank);
    EXPECT_EQ(widthOf(1), -1.0f);
    EXPECT_EQ(kindLife(bank, 2), 4);
    // The next game's list has fewer pictures: nothing of the first is left.
    writeList({"[ALIENSGFX]", "A1=one.tga", "[SPRITES]", "SP2=x"});
    // SP2 is present, so kind 2 is read again and its old 4 is overwritten. Without that key it
    // would have been kept.
    loadSpriteBank(bank);
    EXPECT_EQ(widthOf(1), 3.0f);
    EXPECT_EQ(widthOf(2), -1.0f);
    EXPECT_EQ(kindLife(bank, 2), 0); // a missing LIFE reads as 0
}

TEST_F(SpriteBankTest, MissingListLeavesTheBankEmpty) {
    bank.lives[5] = 12;
    loadSpriteBank(bank);
    for (int n = 0; n < kSpriteBankSize; ++n) EXPECT_EQ(spritePicture(bank, n), nullptr);
    // With no list there is no first kind key, so the planted life survives.
    EXPECT_EQ(kindLife(bank, 5), 12);
}

TEST_F(SpriteBankTest, NumbersFrom150OnAreNotRead) {
    writePicture("one.tga", 1, 1);
    std::vector<std::string> lines{"[ALIENSGFX]"};
    // The list runs one past the last slot: 149 has to load and 150 has to be ignored without
    // writing beyond the table.
    for (int n = 1; n <= 150; ++n) {
        std::string line = "A";
        line += std::to_string(n) + "=one.tga";
        lines.push_back(line);
    }
    writeList(lines);
    loadSpriteBank(bank);
    EXPECT_EQ(widthOf(149), 1.0f);
    EXPECT_EQ(spritePicture(bank, 150), nullptr);
}

} // namespace
