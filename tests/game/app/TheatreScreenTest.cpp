// The replay theatre by pad alone: a damaged replay is listed and not played, the one below it
// is watched, and Back leaves the watching and then the theatre.
#include "engine/platform/Backend.h"
#include "game/app/AttractDemo.h"
#include "game/app/Game.h"
#include "game/app/Screens.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/ship/PlayerShip.h"
#include "tests/game/app/GameTest.h"
#include "tests/game/app/ScreenScript.h"

#include <filesystem>
#include <fstream>

namespace {

class TheatreScreenTest : public GameTest {
protected:
    // Lays out a scene of one level with its kamikaze path. The path file is written before the
    // paths are loaded.
    TheatreScreenTest() {
        folder.writeLevel("wait.lvl", waitingLevel("Watched"));
        folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
        folder.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
        loadKamikazePaths(levelState.kamikaze);
    }
};

TEST_F(TheatreScreenTest, ADamagedReplayIsNotPlayedAndTheOneBelowIsWatched) {
    Replay replay;
    {
        // Escape from frame 201 on gives the game up, which ends the recording. The block also
        // ends this script before the next one is made.
        ScreenScript record([](int frame, ScreenScript::Input& input) {
            if (frame > 200) ScreenScript::hold(input, {usb::kEscape});
        });
        replay = recordGame([] { playGame(1); });
    }
    const std::filesystem::path dir = replaysFolder();
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(writeReplayFile((dir / "game.replay").string(), replay));
    // Written after the good replay so that it is the newer of the two and is listed above it. The
    // temporary stream closes at the end of the statement, so the bytes are in the file before the
    // theatre opens.
    std::ofstream(dir / "newest.replay") << "ORUVEKRP";

    theApp.settings.gamepad = 1;
    // Counts each frame with a ship, including those of the unseen run that tells the replay's
    // story; watchedFrames leaves out the frames where drawing is suspended.
    int shipFrames = 0;
    int watchedFrames = 0;
    int damagedAt = 0;
    int leftWatching = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (game.ship) ++shipFrames;
        if (game.ship && !platform::drawingSuspended()) ++watchedFrames;
        // Notes the frame once. The count stays at 30 after the watching ends, so without the test
        // for 0 this would move on with every frame.
        if (watchedFrames == 30 && leftWatching == 0) leftWatching = frame;
        const Press* press = nullptr;
        if (frame == 5) press = &padPress::kA; // on the damaged replay, the newest
        // One frame after A was pressed on the damaged replay: a ship counted by now would mean
        // that it had started to play.
        if (frame == 6) damagedAt = shipFrames;
        if (frame == 10) press = &padPress::kDown;
        if (frame == 14) press = &padPress::kA;
        // Two presses of Back, 20 frames apart: if the thirtieth watched frame is frame 300, they
        // fall on 300 and 320, the first leaving the replay and the second the theatre.
        if (frame == leftWatching || (leftWatching && frame == leftWatching + 20)) {
            press = &padPress::kBack;
        }
        ScreenScript::hold(input, press);
    });
    script.plugInPad();
    runTheatre();
    EXPECT_FALSE(test.display().isQuitRequested()) << "Back left the theatre";
    EXPECT_EQ(damagedAt, 0) << "the damaged replay was not played";
    EXPECT_GE(shipFrames, static_cast<int>(replay.frames)) << "the story's run, then watching";
    // Exactly 30, because Back goes down on the thirtieth drawn frame and no further one may
    // follow.
    EXPECT_EQ(watchedFrames, 30) << "Back left the watching";
}

TEST_F(TheatreScreenTest, TheDifficultyScreensBestIsThePlayersOnceThereIsOne) {
    theApp.preferences.scene = 1;
    theApp.preferences.skill = 2;
    theApp.preferences.difficulty = 1;
    // Eagle's score as the screen shows it, once faded in.
    auto shownBest = [&] {
        std::vector<std::uint8_t> shown;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            if (frame == 20) {
                const std::vector<std::uint8_t> rgb = test.frame();
                // Copies 37 rows of 120 pixels from column 117, at three bytes a pixel and 800
                // pixels a row: 13,320 bytes in all.
                for (int y = 600 - 40; y < 600 - 3; ++y) {
                    const auto row = rgb.begin() + (y * 800 + 117) * 3;
                    shown.insert(shown.end(), row, row + 120 * 3);
                }
            }
            // Leaves the screen one frame after the copy, so chooseDifficulty returns.
            if (frame == 21) ScreenScript::hold(input, {usb::kEscape});
        });
        chooseDifficulty();
        return shown;
    };
    // Has to be taken before a game is kept, while there is no score of the player's to show.
    const std::vector<std::uint8_t> placeholder = shownBest();
    {
        ScreenScript play([](int frame, ScreenScript::Input& input) {
            if (frame > 100) ScreenScript::hold(input, {usb::kEscape});
        });
        keepReplay(recordGame([] { playGame(1); }));
    }
    EXPECT_NE(shownBest(), placeholder) << "the game's own score in place of the placeholder";
}

TEST_F(TheatreScreenTest, TheAttractDemoPlaysThePlayersOwnBestGame) {
    {
        ScreenScript play([](int frame, ScreenScript::Input& input) {
            if (frame > 100) ScreenScript::hold(input, {usb::kEscape});
        });
        keepReplay(recordGame([] { playGame(1); }));
    }
    // This folder ships no demos: a game that plays is the player's own.
    int demoFrames = 0;
    ScreenScript script([&](int, ScreenScript::Input& input) {
        if (game.ship) ++demoFrames;
        // The key is held once 50 frames have had a ship. If it did not end the demo, the count
        // would pass 50 and the check below would fail.
        if (demoFrames == 50) ScreenScript::hold(input, {usb::kZ});
    });
    runAttractDemo();
    EXPECT_EQ(demoFrames, 50) << "played, and ended by a key";
    EXPECT_FALSE(theApp.demosUnplayable);
}

} // namespace
