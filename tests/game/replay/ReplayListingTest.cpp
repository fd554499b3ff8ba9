// The theatre's list and the score table, from a folder of made-up replays: newest first by
// their headers, a damaged file listed with its reason, and the best ten of a list and skill
// in order of score, ties to the earlier game, the marked games never among them.
#include "game/replay/ReplayListing.h"

#include "engine/system/Paths.h"
#include "game/app/TheatreRows.h"
#include "game/replay/ContentIdentity.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "tests/support/ScenarioFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct MadeUp {
    const char* name;
    std::int64_t hour;
    int skill;
    int score;
    bool testKeys = false;
    bool takenOver = false;
    bool practice = false;
};

TEST(ReplayListingTest, ListsNewestFirstAndKeepsTheBestTenInOrder) {
    ScenarioFolder folder;
    folder.writeLevel("one.lvl", "level\ntitle \"One\"\nlevelLength 100\n");
    folder.writeLevelList(1, 1, "L1=data\\levels\\one.lvl\n");
    setProgramFolder(folder.root().c_str());
    const fs::path dir = folder.root() / "replays";
    fs::create_directories(dir);
    const MadeUp games[] = {
        {"a", 1, 2, 500},
        {"b", 2, 2, 900},
        {"c", 3, 2, 500},                // a tie with a: the earlier game ranks first
        {"d", 4, 2, 99999, true},        // the test keys changed it
        {"e", 5, 2, 88888, false, true}, // taken over
        {"f", 6, 2, 77777, false, false, true},
        {"g", 7, 3, 1000}, // another skill
    };
    for (const MadeUp& g : games) {
        Replay r;
        r.programVersion = programVersionText();
        r.content = contentIdentity(1, 1);
        r.recordedAt = 1'700'000'000 + g.hour * 3600;
        r.skill = static_cast<std::uint8_t>(g.skill);
        r.finalScore = g.score;
        r.testKeys = g.testKeys;
        r.takenOver = g.takenOver;
        r.practice = g.practice;
        ASSERT_TRUE(writeReplayFile((dir / (std::string(g.name) + ".replay")).string(), r));
    }
    std::ofstream(dir / "z.replay") << "ORUVEKRP but nothing after";
    std::ofstream(dir / "notes.txt") << "not a replay by its name";
    Replay other;
    other.content = 1;
    other.recordedAt = 1'700'000'000;
    ASSERT_TRUE(writeReplayFile((dir / "other.replay").string(), other));

    const std::vector<ListedReplay> listed = listReplays(dir.string());
    std::vector<std::string> order;
    for (const ListedReplay& r : listed) order.push_back(fs::path(r.path).stem().string());
    // The damaged file's time is when it was written: now, the newest.
    EXPECT_EQ(order, (std::vector<std::string>{"z", "g", "f", "e", "d", "c", "b", "a", "other"}));
    EXPECT_FALSE(listed[0].header);
    EXPECT_EQ(rowText(listed[0]).problem, "not playable, " + listed[0].problem);
    EXPECT_FALSE(listed[0].problem.empty());
    EXPECT_TRUE(listed[1].problem.empty());
    EXPECT_NE(rowText(listed.back()).problem.find("not playable here, "), std::string::npos)
        << "recorded on other content";
    EXPECT_EQ(rowText(listed[3]).marks, "taken over");
    EXPECT_EQ(rowText(listed[4]).marks, "test keys");
    EXPECT_EQ(rowText(listed[2]).marks, "practice");
    EXPECT_EQ(rowText(listed[1]).list, "scene 1 eagle");
    EXPECT_EQ(rowText(listed[1]).skill, "hard");

    std::vector<std::string> best;
    for (const ListedReplay* r : bestOf(listed, 1, 1, 2, kBestKept)) {
        best.push_back(fs::path(r->path).stem().string());
    }
    EXPECT_EQ(best, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(bestOf(listed, 1, 1, 2, 2).size(), 2u);
    EXPECT_EQ(bestOf(listed, 1, 1, 3, kBestKept).size(), 1u);
    EXPECT_TRUE(bestOf(listed, 2, 1, 2, kBestKept).empty());
}

} // namespace
