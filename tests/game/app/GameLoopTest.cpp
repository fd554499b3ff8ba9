/*
 * Plays whole games, or just the pause, through the real loop and checks what happened on the way.
 * A test writes its levels and level list, then builds a ScreenScript, whose hook receives the
 * frame number, reads the shared game, wave, ship and sound state and sets the input. The script
 * has to exist before playGame, startGame or pauseGame is called, since that call runs until the
 * scripted input or a quit request ends it. The hook therefore stores its findings in locals, and
 * the expectations follow once the call has returned. Music with "congrats" in its path marks the
 * start of the ending.
 */
#include "engine/input/KeyNames.h"
#include "game/app/Game.h"
#include "game/app/Music.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"
#include "tests/game/app/GameTest.h"
#include "tests/game/app/ScreenScript.h"

#include <vector>

namespace {

using GameLoopTest = GameTest;

// Holds the button down from the given frame on and keeps it up before that; a start frame the run
// never reaches means no fire at all.
void fireAfter(int frame, int from, ScreenScript::Input& input) {
    input.mouseButton = frame >= from;
}

// The hook records a level number or title only when it differs from the last one stored, so each
// vector lists the changes in order, however many frames a level takes.
TEST_F(GameLoopTest, TheListsLevelsPlayInTurnThenTheEndingFollows) {
    folder.writeLevel("one.lvl", shortLevel("One"));
    folder.writeLevel("two.lvl", shortLevel("Two"));
    folder.writeLevel("three.lvl", shortLevel("Three"));
    folder.writeLevelList(1, 1,
                          "L1=data\\levels\\one.lvl\nL2=data\\levels\\two.lvl\n"
                          "L3=data\\levels\\three.lvl\n");
    std::vector<int> levels;
    std::vector<std::string> titles;
    // -1 marks "not yet taken": the score is read in the first frame that finds the game complete,
    // because the ship is gone by the time playGame returns.
    int scoreAtCompletion = -1;
    int endingFrom = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (levels.empty() || levels.back() != game.levelNumber) levels.push_back(game.levelNumber);
        if (titles.empty() || titles.back() != game.titleText) titles.push_back(game.titleText);
        if (game.gameComplete && scoreAtCompletion < 0) scoreAtCompletion = game.ship->score;
        if (endingFrom == 0 && sounds.currentMusicPath.find("congrats") != std::string::npos) {
            endingFrom = frame;
        }
        // Until the ending starts the button stays up. If the ending is first seen at frame 700,
        // fire goes down at 820, which leaves the ending 120 frames on its own.
        fireAfter(frame, endingFrom == 0 ? 100000 : endingFrom + 120, input);
    });
    playGame(1);
    EXPECT_FALSE(test.display().isQuitRequested()) << "the ending waits for fire";
    // The number moves on to 4 after the third level, though the list has no fourth; the titles
    // below stay at three.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Level 1 - One", "Level 2 - Two", "Level 3 - Three"}));
    EXPECT_EQ(scoreAtCompletion, 50000);
    EXPECT_EQ(*bestScoreEntry(theApp.preferences, 1, 1, 2), 50000);
    EXPECT_GT(endingFrom, 100) << "the last frame fades out for 100 frames first";
    EXPECT_EQ(game.ship, nullptr);
    EXPECT_EQ(game.fx, nullptr);
}

// The one alien, a carrier, flies in over the left edge and settles there, low enough to beam;
// beaming, it shrugs the lightning off, and the level lingers out while it beams. It goes on
// in the free table, where the arcs do not reach, and the game's last sparks die out.
TEST_F(GameLoopTest, ACompletedListReachesTheEndingWhileTheLightningIsHeld) {
    folder.writeLevel("last.lvl", R"(level
title "Last"
layer
    trigger 100000
    segment -200 430  -100 430  0 430  45 430
    alien 2 80 430
)");
    folder.writeLevelList(1, 2, "L1=data\\levels\\last.lvl\n");
    // Goes with the level list written as 1, 2 above and the playGame(2) below.
    theApp.preferences.difficulty = 2;
    int completedAt = 0;
    int endingAt = 0;
    bool beamingAtCompletion = false;
    ScreenScript script(
        [&](int frame, ScreenScript::Input& input) {
            // completedAt doubles as the once-only guard, so the beam is sampled in the first
            // complete frame and later changes to the alien do not count.
            if (game.gameComplete && completedAt == 0) {
                completedAt = frame;
                beamingAtCompletion = waves.freeAliens.aliens[0].beamOn == 1;
            }
            if (endingAt == 0 && sounds.currentMusicPath.find("congrats") != std::string::npos) {
                endingAt = frame;
            }
            // The lightning at full power, fire held until the ending.
            if (endingAt == 0 && game.ship) game.ship->energy = 100;
            // Fire is let go as the ending begins and pressed afresh later. With the ending at
            // frame 900, the button is up from 900 to 1050 and down from 1051.
            input.mouseButton = endingAt == 0 || frame > endingAt + 150;
        },
        4000);
    playGame(2);
    ASSERT_GT(completedAt, 0);
    EXPECT_TRUE(beamingAtCompletion);
    // Has to stop the test here: an endingAt still at 0 would make the difference below negative,
    // and the upper bound would pass.
    ASSERT_GT(endingAt, 0) << "the ending never began";
    // 100 frames of fade-out first; the explosions die within a few seconds.
    EXPECT_LT(endingAt - completedAt, 400);
}

// The second entry names a file that is never written, between two levels that are over at once,
// so reaching completion shows that the list was followed past the gap.
TEST_F(GameLoopTest, ALevelThatCannotBeOpenedIsReportedAndTheListGoesOn) {
    folder.writeLevel("one.lvl", emptyLevel("One"));
    folder.writeLevel("three.lvl", emptyLevel("Three"));
    folder.writeLevelList(1, 1,
                          "L1=data\\levels\\one.lvl\nL2=data\\levels\\missing.lvl\n"
                          "L3=data\\levels\\three.lvl\n");
    const std::string missing = makePath("data\\levels\\missing.lvl");
    bool completed = false;
    ScreenScript script([&](int, ScreenScript::Input& input) {
        // Latched, so that one complete frame is enough even if the flag is cleared before
        // playGame returns.
        completed = completed || game.gameComplete;
        input.mouseButton =
            completed && sounds.currentMusicPath.find("congrats") != std::string::npos;
    });
    playGame(1);
    EXPECT_TRUE(completed);
    // The message has to match in both parts, the full path made by makePath and the text.
    EXPECT_NE(std::find(test.messages().begin(), test.messages().end(),
                        RecordedMessage{missing, "error opening level"}),
              test.messages().end());
}

// No level list is written here, which is what makes it unreadable. Fire goes down from frame 151
// to close the ending.
TEST_F(GameLoopTest, AListThatCannotBeReadCompletesTheGameAtOnce) {
    int frames = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        frames = frame;
        input.mouseButton = frame > 150;
    });
    playGame(1);
    EXPECT_FALSE(test.display().isQuitRequested());
    EXPECT_TRUE(game.gameComplete);
    EXPECT_LT(frames, 400);
}

TEST_F(GameLoopTest, AGameFromTheDifficultyScreenKeepsThePreferencesAsItEnds) {
    theApp.preferences.musicVolume = 37;
    // Kept outside the hook because hold is given its address in later frames.
    const Press play = keyPress(usb::kReturn);
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        // Return is down in frames 41 to 44 only; the null pointer releases it in the others.
        ScreenScript::hold(input, frame > 40 && frame < 45 ? &play : nullptr);
        input.mouseButton = frame > 150;
    });
    startGame(); // on a list that cannot be read: the game is complete at once
    ASSERT_TRUE(game.gameComplete);
    // Overwriting the preferences in memory first means that the 37 checked below can come only
    // from what was saved.
    theApp.preferences = defaultPreferences();
    loadPreferences();
    EXPECT_EQ(theApp.preferences.musicVolume, 37);
}

// The two frame counts keep the main check from passing emptily: the title must really have been
// in the way for a while, and the scroll must really have moved later.
TEST_F(GameLoopTest, TheScrollWaitsUntilTheTitleHasSlidOutOfTheWay) {
    folder.writeLevel("wait.lvl", waitingLevel("Wait"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
    int heldFrames = 0;
    int movingFrames = 0;
    bool scrolledEarly = false;
    ScreenScript script(
        [&](int, ScreenScript::Input&) {
            const bool titleInTheWay = game.titleX > 100;
            // The counter runs downwards. The level's length is 480, and a value under 480 + 80 =
            // 560 means that the scroll has started.
            const bool scrolled = waves.scrollCounter < 480 + 80;
            if (titleInTheWay && scrolled) scrolledEarly = true;
            if (titleInTheWay) ++heldFrames;
            if (scrolled) ++movingFrames;
        },
        500);
    playGame(1);
    EXPECT_FALSE(scrolledEarly);
    EXPECT_GT(heldFrames, 55) << "the background fades in and the title slides in first";
    EXPECT_GT(movingFrames, 100);
}

TEST_F(GameLoopTest, PausingFreezesTheGameUntilPIsPressedAgain) {
    folder.writeLevel("wait.lvl", waitingLevel("Wait"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
    constexpr int kPauseAt = 350;
    constexpr int kResumeAt = 400;
    float counterAtPause = 0;
    bool movedWhilePaused = false;
    float counterAfter = 0;
    ScreenScript script(
        [&](int frame, ScreenScript::Input& input) {
            if (frame == kPauseAt) counterAtPause = waves.scrollCounter;
            // Frames 352 to 399 are compared with the value read at 350, the frame that presses P,
            // so a single step of the scroll in between fails the test.
            if (frame > kPauseAt + 1 && frame < kResumeAt) {
                movedWhilePaused = movedWhilePaused || waves.scrollCounter != counterAtPause;
            }
            if (frame == kResumeAt + 50) counterAfter = waves.scrollCounter;
            // The pause waits for P's release, and the script lets go of every key in a wait.
            ScreenScript::hold(input, {});
            // Must come after the release above, which would otherwise undo it. P is down for one
            // frame at 350 and for one at 400.
            if (frame == kPauseAt || frame == kResumeAt) ScreenScript::hold(input, {usb::kP});
        },
        kResumeAt + 50);
    playGame(1);
    // Without this a level that had not begun to scroll would look frozen and pass the next check.
    EXPECT_LT(counterAtPause, 560) << "the level scrolled before the pause";
    EXPECT_FALSE(movedWhilePaused);
    // The sample is taken 50 frames after the second P. A counter paused at 500 has to be under
    // 460 by then.
    EXPECT_LT(counterAfter, counterAtPause - 40) << "the level goes on after P";
}

TEST_F(GameLoopTest, EscapeEmptiesTheEnergyEveryFrameAndGivesUpOnTheContinueScreen) {
    folder.writeLevel("wait.lvl", waitingLevel("Wait"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
    bool energyLeft = false;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        // Escape goes down in frame 10 and the energy is checked from frame 12 on. The ship is
        // tested first because it is gone once the game ends.
        if (frame > 11 && game.ship && game.ship->energy != 0) energyLeft = true;
        ScreenScript::hold(input, {});
        // Escape stays down to the end, so this one key has to carry the game through the death
        // and out of the continue screen.
        if (frame >= 10) ScreenScript::hold(input, {usb::kEscape});
    });
    playGame(1);
    EXPECT_FALSE(test.display().isQuitRequested()) << "Escape ended the game";
    EXPECT_FALSE(energyLeft);
    EXPECT_EQ(game.ship, nullptr);
}

// A death with fire held must not look like a hang: the continue screen shows in the first
// frame after the dying frames, and goes on showing while fire is held.
TEST_F(GameLoopTest, DyingWithFireHeldShowsTheContinueScreenInTheFirstFrameAfterDeath) {
    folder.writeLevel("wait.lvl", waitingLevel("Wait"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
    std::vector<std::uint8_t> lastOfPlay;
    std::vector<std::uint8_t> firstAfter;
    int continueFrames = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        input.mouseButton = true;
        if (frame == 20) game.ship->energy = 0;
        // A death counter above 100 marks the end of the dying frames. Until then lastOfPlay is
        // overwritten in each frame after 20, so it ends up holding the last picture before the
        // continue screen.
        if (shipState.deathCounter > 100) {
            if (++continueFrames == 1) firstAfter = test.frame();
            // Held fire does not close the screen, so the script ends the run itself after 60
            // frames of it.
            if (continueFrames == 60) theDisplay->requestQuit();
        } else if (frame > 20) {
            lastOfPlay = test.frame();
        }
    });
    playGame(1);
    // An empty picture would differ from lastOfPlay as well and let the next check pass for
    // nothing.
    ASSERT_FALSE(firstAfter.empty());
    EXPECT_NE(firstAfter, lastOfPlay);
    EXPECT_EQ(continueFrames, 60) << "the screen flips on while fire is held";
}

// The ending picture shows while fire from the last level is still held; Escape and the pad's
// Back close it at any time.
TEST_F(GameLoopTest, TheEndingShowsWhileFireIsHeldAndEscapeOrBackClosesIt) {
    folder.writeLevel("one.lvl", emptyLevel("One"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\one.lvl\n");
    theApp.settings.gamepad = 1;
    // Two complete games, the first closed by Escape and the second by the pad's Back.
    for (const bool byPad : {false, true}) {
        // Clears what the first pass left behind, its completed game included, before the second
        // one starts.
        game = GameState{};
        int endingAt = 0;
        bool blank = false;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            if (endingAt == 0 && sounds.currentMusicPath.find("congrats") != std::string::npos) {
                endingAt = frame;
            }
            // Five frames into the ending, a black pixel in the middle of the screen means that
            // the picture has not been drawn.
            if (endingAt != 0 && frame == endingAt + 5) blank = test.pixel(400, 300) == 0;
            input.mouseButton = true;
            ScreenScript::hold(input, {});
            input.joystickButtons = 0;
            // The closing press lasts a single frame, as the lines above release keys and pad
            // buttons each time.
            if (endingAt != 0 && frame == endingAt + 30) {
                if (byPad) input.joystickButtons = pad::kBack;
                if (!byPad) ScreenScript::hold(input, {usb::kEscape});
            }
        });
        script.plugInPad();
        playGame(1);
        stopMusic();
        // A path still naming the ending's music would make the second pass take its first frame
        // for the start of the ending.
        sounds.currentMusicPath.clear();
        ASSERT_GT(endingAt, 0) << byPad;
        EXPECT_FALSE(blank) << "drawn while fire is held";
        EXPECT_FALSE(test.display().isQuitRequested());
        // The frame that presses the button is also the last one, so nothing closed the ending
        // earlier and the press took effect at once.
        EXPECT_EQ(script.frame, endingAt + 30) << byPad;
    }
}

TEST_F(GameLoopTest, ThePadsStartPausesUnderADimmedPictureAndBackGivesUp) {
    folder.writeLevel("wait.lvl", waitingLevel("Wait"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
    theApp.settings.gamepad = 1;
    constexpr int kPauseAt = 300;
    constexpr int kGiveUpAt = 360;
    std::vector<std::uint8_t> playing;
    std::vector<std::uint8_t> paused;
    float energyInPause = -1;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == kPauseAt) playing = test.frame();
        if (frame == kPauseAt + 20) {
            paused = test.frame();
            energyInPause = game.ship->energy;
        }
        // Start is down in frame 300 alone; the next line puts Back in its place at 360, and the
        // run is cut off five frames later.
        input.joystickButtons = frame == kPauseAt ? pad::kStart : 0u;
        if (frame == kGiveUpAt) input.joystickButtons = pad::kBack;
        if (frame == kGiveUpAt + 5) theDisplay->requestQuit();
    });
    script.plugInPad();
    playGame(1);
    // The loop below indexes both pictures by the size of one.
    ASSERT_EQ(paused.size(), playing.size());
    long before = 0;
    long after = 0;
    long brightened = 0;
    for (std::size_t i = 0; i < paused.size(); ++i) {
        before += playing[i];
        after += paused[i];
        // Counts colour bytes, not pixels. The sum is done in int, so it does not wrap: a byte of
        // 20 counts once it passes 60, and one of 230 can never count.
        brightened += paused[i] > playing[i] + 40;
    }
    EXPECT_LT(after, before * 6 / 10) << "the picture is dimmed";
    EXPECT_GT(brightened, 100) << "the ways on are written over it";
    // Also fails if the sample was never taken, as it starts at -1. Energy left here shows that
    // pausing alone did not give up.
    EXPECT_GT(energyInPause, 0);
    EXPECT_GT(shipState.deathCounter, 0) << "Back gave up";
}

// On the keyboard alone: P pauses, Escape in the pause gives up, as the pad's Back does.
TEST_F(GameLoopTest, EscapeInThePauseGivesUp) {
    folder.writeLevel("wait.lvl", waitingLevel("Wait"));
    folder.writeLevelList(1, 1, "L1=data\\levels\\wait.lvl\n");
    float energyInPause = -1;
    float scrollAt = 0;
    bool scrolledInPause = false;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == 310) scrollAt = waves.scrollCounter;
        // The reference is read at frame 310, ten frames after P, and any difference in frames 311
        // to 359 sticks.
        if (frame > 310 && frame < 360) scrolledInPause |= waves.scrollCounter != scrollAt;
        if (frame == 320) energyInPause = game.ship->energy;
        ScreenScript::hold(input, {});
        if (frame == 300) ScreenScript::hold(input, {usb::kP});
        if (frame == 360) ScreenScript::hold(input, {usb::kEscape});
        // Ends the run soon after giving up; the death counter is then read from what the game
        // left behind.
        if (frame == 365) theDisplay->requestQuit();
    });
    playGame(1);
    EXPECT_FALSE(scrolledInPause) << "P paused";
    EXPECT_GT(energyInPause, 0);
    EXPECT_GT(shipState.deathCounter, 0) << "Escape gave up";
}

// The way on names the key the settings give the pause, and that key ends it.
TEST_F(GameLoopTest, ThePauseNamesTheKeyTheSettingsGiveIt) {
    struct Case {
        const char* name;
        std::uint16_t usb;
    };
    std::vector<std::vector<std::uint8_t>> lines;
    for (const Case c : {Case{"P", usb::kP}, Case{"O", 18}, Case{"Keypad5", 93}}) {
        // The setting stores a position in kKeyNames, while the script presses a USB code, so each
        // case carries both. The name has to be in the table, since the result is dereferenced
        // unchecked.
        theApp.player.keys[static_cast<std::size_t>(PlayAction::pause)] = {
            {*indexByName(kKeyNames, c.name)}, 1};
        // Takes 16 rows of 800 pixels at 3 bytes each, 38400 bytes. Row r from the bottom is y 599
        // - r, so rows 310 to 325 cover y 289 up to 274.
        std::vector<std::uint8_t> line;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            if (frame == 5) {
                const std::vector<std::uint8_t> rgb = test.frame();
                // The rows of the way on, which starts at y 276 (the frame is read bottom first).
                line.assign(rgb.begin() + (600 - 290) * 800 * 3,
                            rgb.begin() + (600 - 274) * 800 * 3);
            }
            ScreenScript::hold(input, {});
            if (frame == 10) ScreenScript::hold(input, {c.usb});
        });
        pauseGame();
        // Ending exactly at frame 10 shows both that the pause held until then and that the key
        // set for it was the one that ended it.
        EXPECT_EQ(script.frame, 10) << c.name << " ends the pause";
        lines.push_back(line);
    }
    EXPECT_NE(lines[0], lines[1]);
    EXPECT_NE(lines[1], lines[2]);
}

// The music goes on quietly and the loops wait silent while the game is paused; both come
// back as they were.
TEST_F(GameLoopTest, ThePauseTurnsTheMusicDownAndTheLoopsOffUntilItEnds) {
    playMusic(makePath("data\\audio\\intro.ogg"));
    // A volume that is neither silent nor full, so that restoring the old value can be told from
    // simply switching the loop back on.
    sounds.electric->setVolume(55);
    std::int32_t musicInPause = -1;
    std::int32_t loopInPause = -1;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        // Sampled in the middle of the pause, before P ends it at frame 10.
        if (frame == 5) {
            musicInPause = sounds.currentMusic->volume();
            loopInPause = sounds.electric->volume();
        }
        ScreenScript::hold(input, {});
        if (frame == 10) ScreenScript::hold(input, {usb::kP});
    });
    pauseGame();
    EXPECT_EQ(musicInPause, 30);
    EXPECT_EQ(loopInPause, 0);
    EXPECT_EQ(sounds.currentMusic->volume(), 100);
    EXPECT_EQ(sounds.electric->volume(), 55);
}

} // namespace
