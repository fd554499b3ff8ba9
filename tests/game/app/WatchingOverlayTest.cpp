// The marks over a watched replay and the attract demo, read back from the frames, and the
// card at a watched replay's end.
#include "game/app/WatchingOverlay.h"

#include "game/app/AttractDemo.h"
#include "game/app/Game.h"
#include "game/app/ReplayWatch.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/replay/ContentIdentity.h"
#include "game/replay/MomentList.h"
#include "game/replay/ReplayFile.h"
#include "game/ship/PlayerShip.h"
#include "tests/game/app/GameTest.h"
#include "tests/game/app/ScreenScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

struct Rect {
    int x, y, width, height;
};
constexpr Rect kMark = {10, 560, 110, 24};
constexpr Rect kHint = {100, 70, 600, 18};
constexpr int kEarly = 30;
constexpr int kLate = kWatchingHintFrames + 40;

class WatchingOverlayTest : public GameTest {
protected:
    WatchingOverlayTest() {
        folder.writeLevel("wait.lvl", waitingLevel("Watched"));
        folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
        folder.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    }

    // A game that gives up after kLate + 40 frames, the pointer swaying and firing.
    static Replay record() {
        ScreenScript script([](int frame, ScreenScript::Input& input) {
            input.mouseX = 380 + static_cast<int>(200 * std::sin(frame / 30.0));
            input.mouseY = 430;
            input.mouseButton = frame % 2 == 0;
            ScreenScript::hold(input, {});
            if (frame > kLate + 40) ScreenScript::hold(input, {usb::kEscape});
        });
        return recordGame([] {
            loadKamikazePaths(levelState.kamikaze);
            playGame(1);
        });
    }

    // The rectangle's pixels in the frame being shown.
    std::vector<std::uint8_t> pixels(const Rect& rect) const {
        const std::vector<std::uint8_t> rgb = test.frame();
        std::vector<std::uint8_t> part;
        for (int y = 600 - rect.y - rect.height; y < 600 - rect.y; ++y) {
            const auto row = rgb.begin() + (y * 800 + rect.x) * 3;
            part.insert(part.end(), row, row + rect.width * 3);
        }
        return part;
    }

    struct Seen {
        std::map<int, std::vector<std::uint8_t>> mark, hint;
    };
    // The mark's and the hint's places early and late in the replay, played so.
    Seen play(const Replay& replay, Watching watching) {
        Seen seen;
        ScreenScript script([&](int frame, ScreenScript::Input&) {
            if (frame != kEarly && frame != kLate) return;
            seen.mark[frame] = pixels(kMark);
            seen.hint[frame] = pixels(kHint);
        });
        playReplay(replay, watching);
        return seen;
    }
};

TEST_F(WatchingOverlayTest, TheDemoIsMarkedOnEveryFrameAndAReplayWithItsKeysForItsFirstSeconds) {
    const Replay replay = record();
    ASSERT_GT(replay.frames, static_cast<std::uint32_t>(kLate));
    const Seen bare = play(replay, Watching::verify);
    const Seen demo = play(replay, Watching::demo);
    const Seen watched = play(replay, Watching::watch);
    for (const int frame : {kEarly, kLate}) {
        ASSERT_EQ(bare.mark.count(frame), 1u);
        EXPECT_NE(demo.mark.at(frame), bare.mark.at(frame)) << "DEMO at frame " << frame;
        EXPECT_NE(watched.mark.at(frame), bare.mark.at(frame)) << "REPLAY at frame " << frame;
        EXPECT_NE(watched.mark.at(frame), demo.mark.at(frame)) << frame;
    }
    EXPECT_NE(watched.hint.at(kEarly), bare.hint.at(kEarly)) << "the keys show at first";
    EXPECT_EQ(watched.hint.at(kLate), bare.hint.at(kLate)) << "and are gone after a few seconds";
}

TEST_F(WatchingOverlayTest, TheEndCardShowsTheScoreUntilAKeyPressedAfterTheEnd) {
    bool scoreShown = false;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == 3) {
            const std::vector<std::uint8_t> score = pixels({340, 290, 120, 16});
            scoreShown =
                std::any_of(score.begin(), score.end(), [&](std::uint8_t v) { return v > 128; });
        }
        ScreenScript::hold(input, {});
        // Fire held from the fast-forward, let go, then a key.
        if (frame < 5) ScreenScript::hold(input, {usb::kSpace});
        if (frame == 10) ScreenScript::hold(input, {usb::kZ});
    });
    script.input.keysHeld = {usb::kSpace};
    PlaybackResult played;
    played.score = 1234;
    showReplayEndCard(played);
    EXPECT_EQ(script.frame, 10);
    EXPECT_TRUE(scoreShown);
    EXPECT_FALSE(test.display().isQuitRequested());
}

// A replay whose recorded moves stop fitting the game (here the pointer moved elsewhere after
// moment 100) ends where it departs, on a card that says so instead of showing a score as if
// the game had been played to its end.
TEST_F(WatchingOverlayTest, AReplayThatDepartsEndsOnACardThatSaysWhere) {
    // The card's title row, once the game has shown (the story is told unseen first, over
    // whatever the screen showed before); a key then closes the card.
    auto watchToTheCard = [&](const Replay& replay, PlaybackResult& result) {
        std::vector<std::uint8_t> title;
        bool gameShown = false;
        ScreenScript script([&](int, ScreenScript::Input& input) {
            ScreenScript::hold(input, {});
            const bool onTheCard = test.pixel(400, 100) == 0x0a0f1f;
            gameShown = gameShown || !onTheCard;
            if (!gameShown || !onTheCard) return;
            if (title.empty()) {
                title = pixels({0, 262, 800, 14});
            } else {
                ScreenScript::hold(input, {usb::kZ});
            }
        });
        result = watchWithControls(replay, 0);
        return title;
    };
    const Replay replay = record();
    MomentList moved;
    MomentList::Cursor cursor(replay.input);
    for (InputFrame moment; cursor.next(moment);) {
        if (cursor.read() > 100) moment.mouseX = 60;
        moved.push_back(moment);
    }
    Replay departing = replay;
    departing.input = moved;

    PlaybackResult whole, departed;
    const std::vector<std::uint8_t> endTitle = watchToTheCard(replay, whole);
    const std::vector<std::uint8_t> departedTitle = watchToTheCard(departing, departed);
    ASSERT_TRUE(whole.verified);
    EXPECT_FALSE(departed.verified);
    EXPECT_GT(departed.departedAt, 100u);
    EXPECT_LT(departed.departedAt, replay.frames);
    // The departure's sentence is twice as long as "End of the replay": it reaches columns
    // the short title leaves dark.
    auto litColumns = [](const std::vector<std::uint8_t>& rows) {
        int lit = 0;
        for (int x = 0; x < 800; ++x) {
            bool any = false;
            for (std::size_t y = 0; y < rows.size() / 2400; ++y) {
                any = any || rows[(y * 800 + static_cast<std::size_t>(x)) * 3] > 128;
            }
            lit += any ? 1 : 0;
        }
        return lit;
    };
    ASSERT_GT(litColumns(endTitle), 40) << "the end card's title shows";
    EXPECT_GT(litColumns(departedTitle), 2 * litColumns(endTitle));
}

TEST_F(WatchingOverlayTest, ADemoThatCannotPlayGivesItsTurnToTheOtherScenes) {
    const auto demos = folder.root() / "data" / "demos";
    std::filesystem::create_directories(demos);
    std::ofstream(demos / "scene1.replay") << "not a replay";
    Replay replay = record();
    replay.scene = 2;
    // A list of its own for scene 2, the one this replay names.
    folder.writeLevelList(2, 1, "L1=data\\levels\\wait.lvl\n");
    replay.content = contentIdentity(2, 1);
    ASSERT_TRUE(writeReplayFile((demos / "scene2.replay").string(), replay));
    bool played = false;
    ScreenScript script([&](int, ScreenScript::Input&) { played = played || game.ship; });
    runAttractDemo();
    EXPECT_TRUE(played);
    EXPECT_EQ(theApp.demoScene, 2);
    EXPECT_FALSE(theApp.demosUnplayable);

    std::filesystem::remove(demos / "scene2.replay");
    played = false;
    runAttractDemo();
    EXPECT_FALSE(played);
    EXPECT_TRUE(theApp.demosUnplayable) << "the menu stops leaving for demos";
}

// At a quarter of the speed a frame shows four times as long, at eight times an eighth as
// long: the strip stays up for the same three seconds of the watcher's time at every speed.
TEST(WatchStripTime, ThreeSecondsOfTheWatchersTimeAtEverySpeed) {
    for (const int speed : kWatchSpeeds) {
        int frames = 0;
        for (int left = kStripShowsMicroseconds; left > 0; left -= shownMicroseconds(speed)) {
            ++frames;
        }
        EXPECT_NEAR(frames * 14.0 * 100 / speed, 3000, 56) << speed << " %";
    }
}

TEST_F(WatchingOverlayTest, EscapeOrThePadsBackLeavesAWatchedReplay) {
    const Replay replay = record();
    theApp.settings.gamepad = 1;
    // The replay's story is told unseen before the watching starts.
    const int watched = static_cast<int>(replay.frames);
    for (const Press leave : {keyPress(usb::kEscape), padPress::kBack}) {
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            ScreenScript::hold(input, frame == watched + 40 ? &leave : nullptr);
        });
        script.plugInPad();
        const PlaybackResult result = watchWithControls(replay, 0);
        EXPECT_TRUE(result.stopped);
        EXPECT_LE(script.frame, watched + 42);
    }
}

TEST_F(WatchingOverlayTest, TheReturnThatChoseTheReplayTakesNothingOverUntilLetGo) {
    const Replay replay = record();
    // The story's unseen run comes first, then the watching; the end card closes on Escape.
    const int watched = static_cast<int>(replay.frames);
    const Press choose = keyPress(usb::kReturn);
    const Press close = keyPress(usb::kEscape);
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const Press* press = frame < watched + 40       ? &choose
                             : frame > 2 * watched + 60 ? &close
                                                        : nullptr;
        ScreenScript::hold(input, press);
    });
    const PlaybackResult result = watchWithControls(replay, 0);
    EXPECT_FALSE(result.takenOver.has_value());
    EXPECT_TRUE(result.verified);
}

} // namespace
