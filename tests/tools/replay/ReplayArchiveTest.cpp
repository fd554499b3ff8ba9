// The replays folder's keep rule.
#include "game/replay/ReplayArchive.h"

#include "tests/support/ScenarioFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(ReplayArchiveTest, TheNewestTwentyAndTheBestOfEachListAreKept) {
    ScenarioFolder folder;
    const auto dir = folder.root() / "replays";
    std::filesystem::create_directories(dir);
    auto name = [](int day, const char* list, int score) {
        char text[96];
        std::snprintf(text, sizeof text, "2026-01-%02d-120000-%s-%d.replay", day, list, score);
        return std::string(text);
    };
    // Days 1..25 on scene1-eagle with scores 100..124, except a high score on day 2 and
    // one game of scene2-dragon on day 3.
    for (int day = 1; day <= 25; ++day) {
        const std::string file = day == 2   ? name(day, "scene1-eagle", 99999)
                                 : day == 3 ? name(day, "scene2-dragon", 5)
                                            : name(day, "scene1-eagle", 99 + day);
        std::ofstream(dir / file) << "x";
    }
    std::ofstream(dir / "notes.txt") << "kept";
    pruneReplays(dir.string());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {name(2, "scene1-eagle", 99999),
                                         name(3, "scene2-dragon", 5)};
    for (int day = 6; day <= 25; ++day) expected.push_back(name(day, "scene1-eagle", 99 + day));
    expected.push_back("notes.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

} // namespace
