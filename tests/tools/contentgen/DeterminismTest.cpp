// The generator writes the same bytes on every run: a second run into a fresh folder gives
// exactly the files the build put into the data folder.
#include "tests/tools/contentgen/ContentFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(Generator, SecondRunGivesIdenticalBytes) {
    const fs::path generator = ORUVEK_CONTENTGEN;
    ASSERT_TRUE(fs::exists(generator)) << generator;
    const fs::path fresh = fs::path(ORUVEK_TEST_BINARY_DIR) / "contentgen-second-run";
    fs::remove_all(fresh);
    const std::string command = generator.string() + " " + fresh.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), fresh);
        const std::vector<std::uint8_t> again = readBytes(entry.path().string());
        const std::vector<std::uint8_t> built = readBytes(dataPath(relative.generic_string()));
        EXPECT_FALSE(again.empty()) << relative;
        EXPECT_TRUE(again == built) << relative << " differs between runs";
        ++compared;
    }
    // Each of the set's folders was written.
    for (const char* folder : {"gfx", "gfx/bonus", "sprites", "audio", "help"})
        EXPECT_TRUE(fs::is_directory(fresh / folder)) << folder;
    EXPECT_GT(compared, 0);
    fs::remove_all(fresh);
}

} // namespace
