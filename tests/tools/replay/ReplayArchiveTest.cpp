// The replays folder: the keep rule by each replay's own header, and saving that a crash, a
// power loss or a folder that cannot be written never turns into a lost or half replay.
#include "game/replay/ReplayArchive.h"

#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/replay/ReplayFile.h"
#include "tests/support/ScenarioFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace fs = std::filesystem;
namespace seams = platform::seams;

namespace {

// The hour shifts recordedAt by 3600 seconds from a fixed base, so a larger hour is a newer game
// whenever the test runs.
Replay replayOf(std::int64_t hour, int skill, int score, bool testKeys = false) {
    Replay replay;
    replay.programVersion = programVersionText();
    replay.recordedAt = 1'800'000'000 + hour * 3600;
    replay.skill = static_cast<std::uint8_t>(skill);
    replay.finalScore = score;
    replay.testKeys = testKeys;
    return replay;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ReplayArchiveTest, TheKeepRuleReadsHeadersNeverNames) {
    ScenarioFolder folder;
    const fs::path dir = folder.root() / "replays";
    fs::create_directories(dir);
    // Every name claims a date far ahead and a score of its own: neither counts.
    int n = 0;
    // The number in the name falls as games get newer, so a rule that sorted by name would keep
    // the wrong ones.
    auto write = [&](const Replay& replay) {
        const std::string name =
            "2099-12-31-235959-scene1-eagle-" + std::to_string(90000 - n++) + ".replay";
        EXPECT_TRUE(writeReplayFile((dir / name).string(), replay));
        return name;
    };
    // Slot 0 stays empty so that the index is the hour. Hour 2 scores 99999 and the others 101 to
    // 125, which makes an old game the best of its skill.
    std::vector<std::string> skill2(26);
    for (int hour = 1; hour <= 25; ++hour) {
        skill2[hour] = write(replayOf(hour, 2, hour == 2 ? 99999 : 100 + hour));
    }
    // At hour 0 this is older than the other replays, so only being the best of skill 3 can keep
    // it.
    const std::string bestOfSkill3 = write(replayOf(0, 3, 5));
    const std::string testKeys = write(replayOf(1, 2, 1'000'000, true));
    std::ofstream(dir / "junk.replay") << "not a replay";
    std::ofstream(dir / "notes.txt") << "kept";

    // The game just saved carries a clock that was behind: it is the oldest of all.
    pruneReplays(dir.string(), (dir / skill2[1]).string());

    // Hours 6 to 25 are the twenty newest. Hour 1 stays because it was just saved, hour 2 as the
    // best of skill 2. Hours 3, 4 and 5 go, and so does the test keys' game in spite of its
    // million points.
    std::set<std::string> expected = {skill2[1], skill2[2], bestOfSkill3, "junk.replay",
                                      "notes.txt"};
    for (int hour = 6; hour <= 25; ++hour) expected.insert(skill2[hour]);
    EXPECT_EQ(namesIn(dir), expected) << "the test keys' game is never the best";
}

// Saves land in a scenario folder of the test's own. The hooks and the message sink hold
// references to locals of a test's body, so the destructor resets the seams before another test
// can call them.
class SavingTest : public ::testing::Test {
protected:
    SavingTest() { setProgramFolder(folder_.root().c_str()); }
    ~SavingTest() override { seams::resetAll(); }

    fs::path replays() const { return folder_.root() / "replays"; }

    ScenarioFolder folder_;
};

TEST_F(SavingTest, TheDraftIsWrittenThroughSyncedRenamedAndItsFolderSynced) {
    const Replay replay = replayOf(1, 2, 300);
    const std::size_t size = encodeReplay(replay).size();
    std::vector<std::string> steps;
    // The hook runs before its step: at the rename the file still has its .part name. The step's
    // number picks the word, so the names must keep the enum's order. Returning true lets the save
    // go on.
    seams::setFileStepHook([&](seams::FileStep step, const std::string& path) {
        const char* names[] = {"sync", "rename", "sync folder"};
        std::error_code error;
        // What the system holds of the file when the step is taken.
        const auto held = fs::file_size(path, error);
        // The closing 1 means the file already has its full encoded size. A draft still partly in
        // the program's buffer would give 0.
        steps.push_back(std::string(names[static_cast<int>(step)]) + " " +
                        fs::path(path).extension().string() + " " + std::to_string(held == size));
        return true;
    });
    std::string error;
    const std::string path = saveReplay(replay, error);
    ASSERT_FALSE(path.empty()) << error;
    EXPECT_EQ(steps, (std::vector<std::string>{"sync .part 1", "rename .part 1",
                                               "sync folder .replay 1"}));
    std::string why;
    EXPECT_TRUE(readReplayFile(path, why)) << why;
}

TEST_F(SavingTest, ACrashLeavesNoReplayNamedFileAndTheNextSaveClearsItsDraft) {
    // A step refused by the hook stands for a crash at that point, before the draft is synced or
    // before it is renamed.
    for (const seams::FileStep crashAt : {seams::FileStep::sync, seams::FileStep::rename}) {
        seams::setFileStepHook(
            [&](seams::FileStep step, const std::string&) { return step != crashAt; });
        std::string error;
        EXPECT_TRUE(saveReplay(replayOf(1, 2, 300), error).empty());
        const std::set<std::string> left = namesIn(replays());
        ASSERT_EQ(left.size(), 1u);
        const std::string draft = *left.begin();
        EXPECT_EQ(fs::path(draft).extension(), ".part") << draft;

        // The draft of a save under way now is left alone; one from minutes ago is not.
        seams::setFileStepHook(nullptr);
        const std::string saved = saveReplay(replayOf(2, 2, 400), error);
        ASSERT_FALSE(saved.empty()) << error;
        EXPECT_TRUE(namesIn(replays()).count(draft));
        // Setting the draft's time two minutes back ages it without waiting, so the third save has
        // to clear it.
        fs::last_write_time(replays() / draft,
                            fs::file_time_type::clock::now() - std::chrono::minutes(2));
        ASSERT_FALSE(saveReplay(replayOf(3, 2, 500), error).empty()) << error;
        for (const std::string& name : namesIn(replays())) {
            EXPECT_EQ(fs::path(name).extension(), ".replay") << name;
        }
        // The next round expects to find exactly one file, so this round's replays must go;
        // saveReplay makes the folder again.
        fs::remove_all(replays());
    }
}

TEST_F(SavingTest, AFolderThatCannotBeWrittenIsToldOnTheTerminalAndOnScreen) {
    // Even for the superuser the kernel's own folders take no file.
    const fs::path readOnly = "/sys/kernel";
    if (!fs::is_directory(readOnly)) GTEST_SKIP() << "no read-only folder to point at";
    fs::create_directory_symlink(readOnly, replays());
    std::string shown;
    seams::setMessageBoxSink([&](const std::string& caption, const std::string& text) {
        shown = caption + ": " + text;
    });
    testing::internal::CaptureStderr();
    keepReplay(replayOf(1, 2, 300));
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_NE(terminal.find("oru-vek: The game's replay could not be saved: "), std::string::npos)
        << terminal;
    EXPECT_NE(terminal.find("Permission denied"), std::string::npos) << terminal;
    // A match at position 0 checks only the beginning; the system's own reason follows it.
    EXPECT_EQ(shown.rfind("Replay not saved: The game's replay could not be saved: ", 0), 0u)
        << shown;
}

} // namespace
