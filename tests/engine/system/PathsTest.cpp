#include "engine/system/Paths.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct PathCase {
    const char* name;
    const char* expected;
};

TEST(MakePath, BuildsUnderTheProgramFolderWithSlashes) {
    setProgramFolder("/opt/oru-vek");
    const PathCase cases[] = {
        {"data\\gfx\\mouse.tga", "/opt/oru-vek/data/gfx/mouse.tga"},
        {"data/gfx/mouse.tga", "/opt/oru-vek/data/gfx/mouse.tga"},
        {"\\data\\page1.jpg", "/opt/oru-vek/data/page1.jpg"},
        {"/data/page1.jpg", "/opt/oru-vek/data/page1.jpg"},
        {":data", "/opt/oru-vek/data"},
        // Only one leading separator is skipped.
        {"\\\\data", "/opt/oru-vek//data"},
        {"", "/opt/oru-vek/"},
    };
    for (const auto& c : cases) EXPECT_STREQ(makePath(c.name), c.expected) << c.name;
}

TEST(MakePath, SharesOneBufferAndCutsOverlongNames) {
    setProgramFolder("/opt");
    const char* first = makePath("a");
    const char* second = makePath("b");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "/opt/b");

    const std::string longName(kMaxPath * 2, 'x');
    EXPECT_EQ(std::string(makePath(longName.c_str())).size(), kMaxPath - 1);
}

TEST(ProgramFolder, CutsAtTheLastSeparatorAfterTheFirstCharacter) {
    const PathCase cases[] = {
        {"/usr/games/oru-vek", "/usr/games"},
        {"/oru-vek", "/oru-vek"}, // a separator as the very first character is not considered
        {"oru-vek", "oru-vek"},
        {"a/b/", "a/b"},
    };
    for (const auto& c : cases) {
        char folder[kMaxPath];
        folderOfProgramFile(c.name, folder, sizeof folder);
        EXPECT_STREQ(folder, c.expected) << c.name;
    }
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    findExecutableFolder();
    EXPECT_STREQ(programFolder(), ORUVEK_TEST_BINARY_DIR);
}

} // namespace
