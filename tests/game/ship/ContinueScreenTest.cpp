/*
 * Drives the continue screen through ScreenScript, whose callback sets what the devices report
 * frame by frame, and checks when the screen opens, what it shows and how it ends.
 * runContinueScreen() returns true when the game is over and false when play goes on. The count is
 * judged by the pixels of one corner, without reading the digit, and sound by mixing samples on
 * demand. script.frame, read after the screen has returned, tells in which frame it ended.
 */
#include "engine/audio/KSample.h"
#include "game/app/GameState.h"
#include "game/app/Music.h"
#include "game/app/ScreenInput.h"
#include "game/app/SoundState.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/ShipFixture.h"

#include <functional>
#include <vector>

namespace {

class ContinueScreenTest : public ShipFixture {
protected:
    // The list holds a single level, which continuing loads again; its title is what the restart
    // test looks for.
    ContinueScreenTest() {
        folder.writeLevel("one.lvl", "level\ntitle \"One\"\nlayer\n    trigger 100000\n");
        folder.writeLevelList(1, 1, "L1=data\\levels\\one.lvl\nB1=0\nS1=1\n");
    }
    // sounds is not a member of the fixture, so the track and its path would otherwise last into
    // the next test.
    ~ContinueScreenTest() override {
        stopMusic();
        sounds.currentMusicPath.clear();
    }

    // Whether the sound, started alone once everything else has run out, can be heard.
    static bool audible(KSample* sound) {
        mixFrames(100000);
        sound->play();
        const std::vector<std::int16_t> out = mixFrames(8000);
        sound->stop();
        // Looks at the mixed samples and not at isPlaying(): a muted sound may be playing and
        // still give nothing but zeros.
        return std::ranges::any_of(out, [](std::int16_t s) { return s != 0; });
    }

    // The corner where the count is printed.
    std::vector<unsigned> countCorner() const {
        // 25 rows of 30 pixels at the bottom right of the 800 by 600 frame, 750 colours in all.
        std::vector<unsigned> colours;
        for (int y = 575; y < 600; ++y) {
            for (int x = 770; x < 800; ++x) colours.push_back(display.pixel(x, y));
        }
        return colours;
    }
};

TEST_F(ContinueScreenTest, ItOpensOnThe101stDyingFrameAndEscapeEndsTheGame) {
    playMusic(makePath("data\\audio\\intro.ogg"));
    int opened = 0;
    int call = 0;
    // Runs inside updateStatus() once that opens the screen, so the call then under way is the one
    // kept in opened.
    ScreenScript script([&](int, ScreenScript::Input& input) {
        if (opened == 0) opened = call;
        ScreenScript::hold(input, {usb::kEscape});
    });
    ship().energy = 0;
    bool over = false;
    // The limit of 200 calls turns a screen that never opens into a failed check instead of an
    // endless loop.
    while (!over && call < 200) {
        ++call;
        over = ship().updateStatus();
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(opened, 101);
    EXPECT_EQ(script.frame, 1) << "Escape ends it in the next frame";
    EXPECT_EQ(sounds.currentMusic, nullptr);
    EXPECT_FALSE(sounds.gameOver->isPlaying());
    EXPECT_TRUE(audible(sounds.tir2)) << "the blast slot is not left silenced";
}

// Fire is nearly always held when the ship goes: the screen shows at once and keeps moving
// while it waits, and the count and the jingle begin only once fire is let go.
TEST_F(ContinueScreenTest, AHeldFireIsLetGoFirstWhileTheScreenShowsAndThenFireContinues) {
    constexpr int kReleasedAt = 300;
    // Gives the last frame of play a colour of its own, so that a first frame which merely
    // repeated it would be noticed.
    KGraphic::setClearColor(0.2f, 0.6f, 0.2f, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    const std::vector<std::uint8_t> lastOfPlay = display.frame();
    std::vector<std::uint8_t> first;
    std::vector<unsigned> corner;
    bool jingleWhileHeld = false;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == 1) first = display.frame();
        if (frame == 30) corner = countCorner();
        if (frame < kReleasedAt) jingleWhileHeld = jingleWhileHeld || sounds.gameOver->isPlaying();
        // A count begun with the screen would leave 9 at frame 220. Here frame 499 still shows
        // what frame 30 did, because the 200 frames run from the release at 300.
        if (frame == kReleasedAt + 199) {
            EXPECT_EQ(countCorner(), corner) << "still 9";
        }
        // Held up to frame 299, up from 300 to 549 and pressed again at 550, the press that
        // continues.
        input.mouseButton = frame < kReleasedAt || frame == kReleasedAt + 250;
    });
    script.input.mouseButton = true;
    EXPECT_FALSE(ship().runContinueScreen());
    KGraphic::setClearColor(0, 0, 0, 1);
    EXPECT_NE(first, lastOfPlay) << "the first frame after death already shows the screen";
    EXPECT_FALSE(jingleWhileHeld);
    EXPECT_EQ(script.frame, kReleasedAt + 250) << "the held button did not continue at once";
}

TEST_F(ContinueScreenTest, AQuitWhileFireIsHeldEndsTheWaitAndTheGame) {
    ScreenScript script([&](int frame, ScreenScript::Input&) {
        if (frame == 5) theDisplay->requestQuit();
    });
    script.input.mouseButton = true;
    EXPECT_TRUE(ship().runContinueScreen());
    EXPECT_EQ(script.frame, 5);
}

TEST_F(ContinueScreenTest, ThePadsBackButtonGivesUpOnceFireIsLetGo) {
    theApp.settings.gamepad = 1;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        // Fire alone up to frame 9, nothing from 10 to 39, then Back at 40. Ending at 40 shows
        // that the Back held at the start was not remembered.
        input.joystickButtons = frame < 10 ? 1u : frame == 40 ? pad::kBack : 0u;
    });
    script.plugInPad();
    script.input.joystickButtons = pad::kBack | 1u; // Back with fire still held does nothing
    EXPECT_TRUE(ship().runContinueScreen());
    EXPECT_EQ(script.frame, 40);
}

TEST_F(ContinueScreenTest, EachCountRestsFor200FramesOnceThePictureIsIn) {
    // The empty entry at 0 makes the index equal the frame, hence 1821 entries for 1820 frames.
    std::vector<std::vector<unsigned>> corners{{}}; // corners[k]: frame k
    ScreenScript script([&](int, ScreenScript::Input&) { corners.push_back(countCorner()); });
    EXPECT_TRUE(ship().runContinueScreen());
    // 20 frames of fade, then 9 counts of 200 frames, the last one showing 0 once.
    EXPECT_EQ(script.frame, 20 + 9 * 200);
    ASSERT_EQ(corners.size(), 1821u);
    // 9 fills frames 20 to 219, the next count 220 to 419, and the one after begins at 420.
    const std::vector<unsigned> nine = corners[20];
    EXPECT_NE(corners[19], nine);
    for (int frame = 20; frame < 220; ++frame) EXPECT_EQ(corners[frame], nine) << frame;
    EXPECT_NE(corners[220], nine);
    EXPECT_EQ(corners[220], corners[419]);
    EXPECT_NE(corners[420], corners[419]);
}

TEST_F(ContinueScreenTest, ContinuingRestartsTheLevelWithAFreshShipAndTheBlastSound) {
    struct Case {
        std::int16_t skill;
        float energy;
    };
    for (const Case& c : {Case{1, 30}, Case{2, 20}, Case{3, 20}}) {
        theApp.preferences.skill = c.skill;
        theApp.preferences.bestScores[c.skill - 1] = 1000;
        // The state is spoiled first so that each reset shows, and 4321 beats the best score of
        // 1000 so that recording it shows too.
        ship().score = 4321;
        ship().twin = true;
        ship().autofire = true;
        ship().energy = 0;
        ship().bgState = 2;
        ship().spawnNeedle(10, 10, 0, -6);
        fx().spawnParticle(100, 100, 3);
        game.titleX = -800;
        // Fire is up when the screen opens, so there is no release to wait for, and the press
        // counts at frame 3, during the fade.
        ScreenScript script(
            [&](int frame, ScreenScript::Input& input) { input.mouseButton = frame == 3; });
        EXPECT_FALSE(ship().runContinueScreen());
        EXPECT_EQ(script.frame, 3);
        EXPECT_EQ(theApp.preferences.bestScores[c.skill - 1], 4321) << "recorded first";
        EXPECT_FLOAT_EQ(ship().energy, c.energy) << c.skill;
        EXPECT_EQ(ship().score, 0);
        EXPECT_FALSE(ship().twin);
        EXPECT_FALSE(ship().autofire);
        EXPECT_EQ(ship().bgState, 1) << "the background fades in again";
        EXPECT_EQ(activeShots(ship().bullets), 0);
        EXPECT_TRUE(fx().particlesAllDead());
        EXPECT_EQ(game.titleX, 800) << "the level was loaded again";
        EXPECT_STREQ(game.titleText, "Level 1 - One");
        EXPECT_FALSE(sounds.gameOver->isPlaying());
        EXPECT_TRUE(audible(sounds.tir2)) << c.skill;
    }
}

} // namespace
