// "Send" in the replay theatre, to a score server of the test's own: without a server in the
// settings nothing is sent; with one, S, pad X and a click on SEND each send the chosen row's
// replay, and the row then shows its state in place of what it showed.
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

#include <filesystem>
#include <thread>

namespace {

constexpr std::uint16_t kUsbS = 22;
constexpr Press kPadX = {0, 1u << 2};
constexpr int kRowsSent = 3;

class TheatreSendTest : public GameTest {
protected:
    TheatreSendTest() : server_(store_.path(), verifierOptions()) {
        const std::filesystem::path dir = replaysFolder();
        std::filesystem::create_directories(dir);
        for (int i = 0; i < kRowsSent; ++i) {
            writeFile(dir / ("demo" + std::to_string(i) + ".replay"), asText(demoReplay(1)));
        }
        theApp.settings.gamepad = 1;
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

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

    TempFolder store_;
    ScoreServer server_;
};

TEST_F(TheatreSendTest, EachWaySendsTheChosenRowOnceAServerIsSet) {
    theApp.player.playerName = "ann";
    const std::vector<std::uint8_t> unsent = sendThreeRows();
    EXPECT_EQ(submissionState(url(), 1).message, "no such submission");

    theApp.player.scoreServer = url();
    const std::vector<std::uint8_t> sent = sendThreeRows();
    EXPECT_FALSE(test.display().isQuitRequested());
    EXPECT_TRUE(submitted(kRowsSent));
    EXPECT_FALSE(submitted(kRowsSent + 1)) << "one send a press";
    EXPECT_NE(sent, unsent) << "the rows sent show their state";
}

} // namespace
