/*
 * Checks that the two startup settings survive a trip through their one-byte files under data, and
 * that absent or empty files change nothing, with a ProgramFolder of its own for each test.
 */
#include "game/app/Settings.h"

#include "tests/game/app/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, MissingOrEmptyFilesLeaveTheSettingsAsTheyAre) {
    ProgramFolder folder;
    StartupSettings settings;
    readSettingsFiles(settings);
    EXPECT_EQ(settings.windowed, 1);
    EXPECT_EQ(settings.gamepad, 0);
    // An empty file holds no byte to take, a separate case from the absent file above.
    folder.write("data/fullscreen.stt", {});
    folder.write("data/gamepad.stt", {});
    readSettingsFiles(settings);
    EXPECT_EQ(settings.windowed, 1);
    EXPECT_EQ(settings.gamepad, 0);
}

TEST(Settings, EachFileIsOneByteReadAndWritten) {
    ProgramFolder folder;
    folder.write("data/fullscreen.stt", {0});
    folder.write("data/gamepad.stt", {1});
    StartupSettings settings;
    readSettingsFiles(settings);
    EXPECT_EQ(settings.windowed, 0);
    EXPECT_EQ(settings.gamepad, 1);

    // Both values are flipped from those read, so files left untouched would fail.
    writeSettingsFiles({1, 0});
    EXPECT_EQ(folder.read("data/fullscreen.stt"), std::vector<unsigned char>{1});
    EXPECT_EQ(folder.read("data/gamepad.stt"), std::vector<unsigned char>{0});
}

} // namespace
