// oru-vek-replay stats: a replay's story level by level, and its timeline as a picture.
#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/Game.h"
#include "game/app/ProgramState.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "tests/support/ScenarioFolder.h"
#include "tools/autoplay/HeadlessGame.h"
#include "tools/replay/ReplayTool.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace seams = platform::seams;

namespace {

// The arguments are taken by value because argv needs writable char pointers: each one points into
// a string of this copy, which lives until the tool has returned. Both out and err are overwritten
// on every call, so a check sees the text of the latest run only.
int runTool(std::vector<std::string> args, std::string& out, std::string& err) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream o, e;
    const int code = runReplayTool(static_cast<int>(argv.size()), argv.data(), o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(StatsTest, TellsEachLevelAndDrawsTheTimeline) {
    ScenarioFolder folder;
    // One layer without a single alien, listed twice below, so the run passes from level 1 to
    // level 2 without a fight and the story has two levels to tell.
    const std::string level = folder.writeLevel(
        "short.lvl", "level\ntitle \"Short\"\nlevelLength 0\nlayer\n    trigger 79\n");
    folder.writeLevelList(1, 1, "L1=" + level + "\nL2=" + level + "\n");
    folder.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    setProgramFolder(folder.root().c_str());
    const std::string path = (folder.root() / "game.replay").string();
    {
        // The block ends the recording's headless game before the program state is reset and the
        // tool is run on the file.
        std::ostringstream messages;
        HeadlessGame headless(messages);
        seams::ScriptedInput input;
        std::uint32_t now = 1000;
        seams::setWaitingClock(now, input);
        seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
        int frame = 0;
        seams::setFrameHook([&] {
            now += 14;
            // The pointer sweeps right from 300 to 499 and jumps back: frame 199 gives 499, frame
            // 200 gives 300.
            input.mouseX = 300 + ++frame % 200;
            input.mouseY = 430;
            if (frame == 3000) theDisplay->requestQuit();
        });
        ASSERT_TRUE(writeReplayFile(path, recordGame([] { playGame(1); })));
    }
    resetProgramState();
    const std::string picture = (folder.root() / "timeline.png").string();
    std::string out, err;
    EXPECT_EQ(runTool({"oru-vek-replay", "stats", path, "--picture", picture}, out, err), 0) << err;
    EXPECT_NE(out.find("level 1: frames "), std::string::npos) << out;
    EXPECT_NE(out.find("level 2: frames "), std::string::npos) << out;
    EXPECT_NE(out.find("deaths 0, energy lost "), std::string::npos) << out;
    // The newline in front makes the word stand at the start of its line, so a longer phrase
    // ending in "verified" would not pass.
    EXPECT_NE(out.find("\nverified\n"), std::string::npos) << out;
    std::ifstream png(picture, std::ios::binary);
    // Zeroed, so that a picture that is missing or too short fails the comparison. The first byte
    // of a PNG signature is not a letter; the three after it spell the name.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    EXPECT_EQ(runTool({"oru-vek-replay", "stats", path, "--picture"}, out, err), 2);
    EXPECT_NE(err.find("usage: "), std::string::npos);
    // The replay is the one that passed above, so the failure comes from the picture's folder,
    // which does not exist.
    EXPECT_EQ(runTool({"oru-vek-replay", "stats", path, "--picture",
                       (folder.root() / "no" / "such" / "t.png").string()},
                      out, err),
              2);
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
}

} // namespace
