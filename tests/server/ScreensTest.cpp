// The screens and a score server of the test's own. "Send" in the replay theatre: without a
// server in the settings nothing is sent; with one, S, pad X and a click on SEND each send the
// chosen row's replay, and the row then shows its state in place of what it showed. The weekly
// challenge on the difficulty screen: C or pad Y plays the week's seed once the server gives
// it, and without one the screen stays.
#include "game/app/Screens.h"

#include "game/replay/ReplayArchive.h"
#include "game/scores/ReplaySend.h"
#include "server/client/ScoreClient.h"
// The audio tests' temporary folder has the name of the score tests' own.
#define TempFolder AudioTestFolder
#include "tests/game/app/GameTest.h"
#undef TempFolder
#include "tests/game/app/ScreenScript.h"
#include "tests/server/ScoreFixtures.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace {

constexpr std::uint16_t kUsbS = 22;
constexpr std::uint16_t kUsbC = 6;
constexpr Press kPadX = {0, 1u << 2};
constexpr int kRowsSent = 3;

class ScoreScreenTest : public GameTest {
protected:
    ScoreScreenTest() : server_(store_.path(), verifierOptions()) {
        theApp.settings.gamepad = 1;
        theApp.player.playerName = "ann";
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

    TempFolder store_;
    ScoreServer server_;
};

class TheatreSendTest : public ScoreScreenTest {
protected:
    TheatreSendTest() {
        const std::filesystem::path dir = replaysFolder();
        std::filesystem::create_directories(dir);
        for (int i = 0; i < kRowsSent; ++i) {
            writeFile(dir / ("demo" + std::to_string(i) + ".replay"), asText(demoReplay(1)));
        }
    }

    bool submitted(int count) const {
        for (int id = 1; id <= count; ++id) {
            if (!submissionState(url(), id).ok) return false;
        }
        return true;
    }

    // The first rows from the list column to the right end, as drawn.
    std::vector<std::uint8_t> rowsDrawn() const {
        const std::vector<std::uint8_t> rgb = test.frame();
        std::vector<std::uint8_t> rows;
        for (int y = 600 - 92 - kRowsSent * 16; y < 600 - 92 + 3; ++y) {
            const auto from = rgb.begin() + (y * 800 + 200) * 3;
            rows.insert(rows.end(), from, from + 565 * 3);
        }
        return rows;
    }

    // Sends row 1 by S, row 2 by pad X and row 3 by a click on SEND; then, once the server
    // has all three (or at once when sending is off), leaves. The rows as drawn at the end.
    std::vector<std::uint8_t> sendThreeRows() {
        std::vector<std::uint8_t> after;
        int leaveAt = 0;
        ScreenScript script(
            [&](int frame, ScreenScript::Input& input) {
                ScreenScript::playPresses(
                    input, frame, 5,
                    {keyPress(kUsbS), padPress::kDown, kPadX, keyPress(usb::kDown)});
                input.mouseX = frame >= 20 ? 710 : 0;
                input.mouseY = frame >= 20 ? 44 : 0;
                input.mouseButton = frame == 21;
                if (frame > 21 && !leaveAt) {
                    if (sendingOffered() && !submitted(kRowsSent)) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    } else {
                        leaveAt = frame + 2;
                    }
                }
                if (frame == leaveAt) after = rowsDrawn();
                if (leaveAt && frame >= leaveAt) ScreenScript::hold(input, {usb::kEscape});
            },
            100000);
        script.plugInPad();
        runTheatre();
        return after;
    }
};

TEST_F(TheatreSendTest, EachWaySendsTheChosenRowOnceAServerIsSet) {
    const std::vector<std::uint8_t> unsent = sendThreeRows();
    EXPECT_EQ(submissionState(url(), 1).message, "no such submission");

    theApp.player.scoreServer = url();
    const std::vector<std::uint8_t> sent = sendThreeRows();
    EXPECT_FALSE(test.display().isQuitRequested());
    EXPECT_TRUE(submitted(kRowsSent));
    EXPECT_FALSE(submitted(kRowsSent + 1)) << "one send a press";
    EXPECT_NE(sent, unsent) << "the rows sent show their state";
}

TEST_F(TheatreSendTest, LeavingWhileTheServerHoldsItsAnswerKeepsTheScreenGoing) {
    // A server that answers the send only once the theatre has drawn 30 frames since Escape.
    std::mutex mutex;
    std::condition_variable released;
    bool answer = false;
    httplib::Server slow;
    slow.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return answer; });
        res.status = 503;
    });
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });
    theApp.player.scoreServer = "http://127.0.0.1:" + std::to_string(port);

    int framesAfterLeaving = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        ScreenScript::playPresses(input, frame, 5, {keyPress(kUsbS), keyPress(usb::kEscape)});
        if (frame > 8 && ++framesAfterLeaving == 30) {
            const std::lock_guard lock(mutex);
            answer = true;
            released.notify_all();
        }
    });
    runTheatre();
    {
        const std::lock_guard lock(mutex);
        answer = true;
        released.notify_all();
    }
    slow.stop();
    serving.join();
    EXPECT_GE(framesAfterLeaving, 30);
    EXPECT_FALSE(test.display().isQuitRequested());
}

using ChallengeChoiceTest = ScoreScreenTest;

TEST_F(ChallengeChoiceTest, TheWeeksSeedIsPlayedOnceTheServerGivesIt) {
    std::string error;
    const auto seed = weeklyChallengeSeed(url(), error);
    ASSERT_TRUE(seed) << error;
    const struct {
        std::string server;
        Press press;
        bool plays;
    } cases[] = {
        {url(), keyPress(kUsbC), true},
        {url(), {0, 1u << 3}, true}, // pad Y
        {"http://127.0.0.1:1", keyPress(kUsbC), false},
        {"", keyPress(kUsbC), false},
    };
    for (const auto& c : cases) {
        theApp.player.scoreServer = c.server;
        // Escape held from the press on leaves only once the server has said no: the way back
        // waits while it is asked.
        ScreenScript script(
            [&](int frame, ScreenScript::Input& input) {
                if (frame == 20) ScreenScript::hold(input, &c.press);
                if (frame > 20) {
                    ScreenScript::hold(input, {usb::kEscape});
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            },
            100000);
        script.plugInPad();
        EXPECT_EQ(chooseDifficulty(), !c.plays) << c.server;
        EXPECT_FALSE(test.display().isQuitRequested());
        EXPECT_EQ(theApp.challengeSeed, c.plays ? seed : std::nullopt) << c.server;
    }
}

TEST_F(ChallengeChoiceTest, AQuitWhileTheServerIsAskedDoesNotWaitForItsAnswer) {
    // A server that holds the question until the test lets it answer, or five seconds pass.
    std::mutex mutex;
    std::condition_variable released;
    bool answer = false;
    std::atomic<bool> answered{false};
    httplib::Server silent;
    silent.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(5), [&] { return answer; });
        res.status = 503;
        answered = true;
    });
    const int port = silent.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { silent.listen_after_bind(); });
    theApp.player.scoreServer = "http://127.0.0.1:" + std::to_string(port);

    const Press ask = keyPress(kUsbC);
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == 20) ScreenScript::hold(input, &ask);
        if (frame == 30) test.display().requestQuit();
    });
    chooseDifficulty();
    const bool answeredBeforeTheScreenLeft = answered;
    {
        const std::lock_guard lock(mutex);
        answer = true;
        released.notify_all();
    }
    silent.stop();
    serving.join();
    EXPECT_FALSE(answeredBeforeTheScreenLeft);
    EXPECT_FALSE(theApp.challengeSeed);
}

} // namespace
