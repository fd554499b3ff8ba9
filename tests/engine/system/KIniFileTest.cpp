/*
 * Writes small ini files to the temporary folder and reads them back through KIniFile, fixing how
 * it searches and converts. The lookup works on raw text, not on parsed sections, so several
 * results differ from what a usual ini reader gives. A test opens a file with write and open, then
 * calls value, which leaves the success flag in found_ for the check that follows.
 */
#include "engine/system/KIniFile.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class KIniFileTest : public testing::Test {
protected:
    // The test's name is part of the file name, so tests do not overwrite each other's files.
    // Binary mode keeps the \r\n line ends as written, and the path is remembered for TearDown.
    std::string write(const std::string& name, const std::string& text) {
        const auto path =
            std::filesystem::temp_directory_path() /
            (std::string("oruvek-ini-") +
             testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        files_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& f : files_) std::filesystem::remove(f);
    }
    // The size must not exceed the 64 bytes of out. The array is not initialised, so getString has
    // to end it with a zero even when the key is missing, as the cases expecting an empty string
    // require.
    std::string value(const char* section, const char* key, int size = 64) {
        char out[64];
        found_ = ini_.getString(section, key, out, size);
        return out;
    }
    KIniFile ini_;
    bool found_ = false;
    std::vector<std::filesystem::path> files_;
};

// The search looks for the key followed directly by '=' from the section header to the end of the
// file. So K1 asked for in DATA is found in LATER, "1" matches inside "L1=", and "B = 2" is missed
// because a blank stands before the '='.
TEST_F(KIniFileTest, SearchesRawTextFromTheSectionHeaderOn) {
    ASSERT_TRUE(ini_.open(write("a.ini", "[FIRST]\r\nX=1\r\nONLY=first\r\n"
                                         "[DATA]\r\nL1=levels\\one.lvl\r\nD1=300\r\n"
                                         "EMPTY=\r\nPAD=ab  \r\n"
                                         "[LATER]\r\nK1=7\r\nB = 2\r\n"
                                         "LAST=tail")
                              .c_str()));
    struct Case {
        const char* section;
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"DATA", "L1", true, "levels\\one.lvl"},
        {"DATA", "K1", true, "7"},              // found in a later section
        {"DATA", "ONLY", false, ""},            // an earlier section is not searched
        {"DATA", "EMPTY", true, ""},            // immediate line end: empty value
        {"DATA", "PAD", true, "ab  "},          // trailing blanks kept
        {"LATER", "B", false, ""},              // blanks around '=' make no value
        {"LATER", "LAST", true, "tail"},        // last line without a line end
        {"DATA", "1", true, "levels\\one.lvl"}, // the tail of a longer key matches too
        {"NONE", "X", false, ""},
    };
    for (const auto& c : cases) {
        // This call must come first, since it sets the found_ that the next line checks.
        EXPECT_EQ(value(c.section, c.key), c.value) << c.section << "/" << c.key;
        EXPECT_EQ(found_, c.found) << c.section << "/" << c.key;
    }
    EXPECT_EQ(ini_.getInt("DATA", "D1"), 300);
    // A missing key reads as 0, which the caller cannot tell from a stored 0.
    EXPECT_EQ(ini_.getInt("DATA", "MISSING"), 0);
}

TEST_F(KIniFileTest, CutsValuesToTheBuffer) {
    ASSERT_TRUE(ini_.open(write("b.ini", "[S]\r\nK=abcdef\r\n").c_str()));
    // The size counts the ending zero, so 4 leaves room for three characters. A cut value still
    // counts as found.
    EXPECT_EQ(value("S", "K", 4), "abc");
    EXPECT_TRUE(found_);
    char untouched[2] = {'x', 'y'};
    // A size of 1 has no room for any character: the call fails and writes nothing, not even the
    // ending zero.
    EXPECT_FALSE(ini_.getString("S", "K", untouched, 1));
    EXPECT_EQ(untouched[0], 'x');
}

// Leading blanks and a sign are accepted and reading stops at the first other character, so "
// -42x" gives -42. Text without a number gives 0, and a number too large is held at INT32_MAX.
TEST_F(KIniFileTest, ReadsLeadingNumbers) {
    ASSERT_TRUE(ini_.open(write("c.ini", "[S]\r\nA=  -42x\r\nB=abc\r\nC=99999999999\r\n").c_str()));
    EXPECT_EQ(ini_.getInt("S", "A"), -42);
    EXPECT_EQ(ini_.getInt("S", "B"), 0);
    EXPECT_EQ(ini_.getInt("S", "C"), INT32_MAX);
}

TEST_F(KIniFileTest, FailedOpenKeepsTheOldTextButAnEmptyFileClearsIt) {
    ASSERT_TRUE(ini_.open(write("d.ini", "[S]\r\nK=v\r\n").c_str()));
    EXPECT_FALSE(ini_.open("/nonexistent/oru-vek.ini"));
    EXPECT_EQ(value("S", "K"), "v");
    // The path changes even when opening fails, so it can name a different file from the one the
    // text came from.
    EXPECT_STREQ(ini_.path(), "/nonexistent/oru-vek.ini");

    // Opening an empty file also returns false, but the old text is gone; the result alone does
    // not tell whether earlier values are still there.
    EXPECT_FALSE(ini_.open(write("e.ini", "").c_str()));
    EXPECT_EQ(value("S", "K"), "");
    EXPECT_FALSE(found_);
}

} // namespace
