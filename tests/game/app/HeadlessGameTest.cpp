/*
 * Plays the same scripted session twice, once in a window and once with the headless back end, and
 * compares them frame by frame. playThrough sets up the back end, clock, input and sound, runs the
 * screens for 1000 frames and collects one text from frameState per frame. Input depends just on
 * the frame number and on whether a ship exists, so a difference between the texts comes from the
 * game's own state. The order of set-up matters, because the back end must be chosen before the
 * display opens.
 */
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/app/ProgramState.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/app/ScreenScript.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace seams = platform::seams;

namespace {

constexpr const char* kLevel = R"(level
title "Twins"
levelLength 300
layer
    trigger 380
    segment 100 -60  100 200  400 100  400 300
    alien 4 200 100
    alien 11 260 100
    alien 7 320 100
    alien 12 380 100
    alien 6 440 100
layer
    trigger 200
    segment 700 -60  700 300  100 300  300 200
    alien 3 250 180
    alien 14 320 180
    alien 20 390 180
)";

// What a frame leaves of the game, as text: the ship, every alien, the effects' pools.
std::string frameState() {
    // Floating-point values are written with the stream's default six significant digits, so
    // smaller differences do not show.
    std::ostringstream out;
    out << theApp.menuItem << ' ' << game.levelNumber << ' ' << game.titleX << ' '
        << waves.scrollCounter << ' ' << waves.aliveCount << ' ';
    // In the menus there is no ship, and this part is left out of the text.
    if (const PlayerShip* ship = game.ship) {
        out << ship->x << ' ' << ship->y << ' ' << ship->energy << ' ' << ship->score << ' '
            << ship->shotCount << ' ' << ship->shield << ' ' << ship->bgState << ' ';
    }
    for (int i = 0; i < levelState.levelFile.layerCount(); ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) {
            const AlienRecord* alien = levelState.levelFile.alien(i, j);
            if (alien && alien->active) {
                // Commas are written for aliens and nowhere else; the test relies on that to tell
                // whether any alien flew.
                out << alien->x << ',' << alien->y << ',' << alien->life << ',' << alien->moveState
                    << ' ';
            }
        }
    }
    if (const FxManager* fx = game.fx) {
        // Entries without life left are skipped, because their old positions are no longer part of
        // play.
        float sum = 0;
        for (const EnemyShot& shot : fx->enemyShots) {
            if (shot.life > 0) sum += shot.x + shot.y;
        }
        for (const Particle& particle : fx->particles) {
            if (particle.life > 0) sum += particle.x;
        }
        out << sum << ' ' << fx->liveCount;
    }
    return out.str();
}

// The menu, the difficulty screen and a game, with the same input in every run: the mouse
// sways and fires, and the clock moves by one frame per frame.
std::vector<std::string> playThrough(platform::Backend backend, const ScenarioFolder& folder) {
    platform::chooseBackend(backend);
    std::vector<std::string> frames;
    {
        TestDisplay test;
        // Opening a window notes the test program's own folder.
        setProgramFolder(folder.root().c_str());
        // Sounds end after as many frames in both runs: the window's run mixes one frame's
        // worth per frame, as the headless back end does by itself.
        std::unique_ptr<OnDemandAudio> audio;
        if (backend == platform::Backend::sdl) audio = std::make_unique<OnDemandAudio>(8000);
        resetProgramState();
        loadSoundBank();
        seams::ScriptedInput input;
        std::uint32_t now = 1000;
        int frame = 0;
        // A frame is 14 ms, and at 8000 samples a second that makes 112 samples, with two values
        // each for left and right.
        std::vector<std::int16_t> mixed(2 * 112);
        seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
        seams::setWaitingClock(now, input);
        seams::setFrameHook([&] {
            ++frame;
            // Time moves on by a fixed amount, so the speed of the machine has no influence on
            // either run.
            now += 14;
            if (audio) platform::soundtest::mix(mixed.data(), 112);
            frames.push_back(frameState());
            input.keysHeld.clear();
            // While no ship exists, Return is held for one frame in a hundred, at 60, 160 and so
            // on. The release in between makes each one a new press.
            if (frame % 100 == 60 && !game.ship) input.keysHeld.push_back(usb::kReturn);
            if (game.ship) {
                // The pointer sways between x 80 and 680 and takes about 251 frames for a full
                // swing.
                input.mouseX = 380 + static_cast<int>(300 * std::sin(frame / 40.0));
                input.mouseY = 430;
                // Pressed in even frames and released in odd ones.
                input.mouseButton = frame % 2 == 0;
            }
            if (frame == 1000) theDisplay->requestQuit();
        });
        runScreens();
        freeSoundBank();
        theApp = AppState{};
    }
    // The display has been closed at the end of the block above. The back end is a global choice,
    // so it is set back for the tests that follow.
    platform::chooseBackend(platform::Backend::sdl);
    return frames;
}

TEST(HeadlessGameTest, TheMenuAndAGamePlayFrameForFrameAsInAWindow) {
    ScenarioFolder folder;
    folder.writeLevel("twins.lvl", kLevel);
    folder.writeLevelList(1, 1, "L1=data\\levels\\twins.lvl\nD1=200\nK1=2\n");
    folder.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    const std::vector<std::string> windowed = playThrough(platform::Backend::sdl, folder);
    const std::vector<std::string> headless = playThrough(platform::Backend::headless, folder);
    // The loop uses one index for both lists, so equal lengths have to be certain first.
    ASSERT_EQ(windowed.size(), headless.size());
    ASSERT_GT(windowed.size(), 900u);
    bool played = false;
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        ASSERT_EQ(windowed[i], headless[i]) << "frame " << i + 1;
        // Without an alien in some frame, two equal runs would prove little more than equal menus.
        played = played || windowed[i].find(',') != std::string::npos;
    }
    EXPECT_TRUE(played) << "aliens flew";
}

} // namespace
