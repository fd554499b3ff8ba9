#pragma once
// Games played through the real loop in a program folder of the test's own, with the
// generated pictures and sounds, levels made from level-tool sources, the game font and the
// sound bank loaded as the screen sequence leaves them.
#include "engine/graphics/GlyphTables.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/app/Music.h"
#include "game/app/ProgramState.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"
#include "game/level/WaveState.h"
#include "game/ship/ShipState.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <gtest/gtest.h>
#include <string>

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        resetProgramState();
        theApp.gameFont =
            std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
        loadSoundBank();
    }
    ~GameTest() override {
        stopMusic();
        sounds.currentMusicPath.clear();
        freeSoundBank();
        game = GameState{};
        theApp = AppState{};
    }

    // A level whose one layer of no aliens runs from the start: it is over at once.
    static std::string emptyLevel(const std::string& title) {
        return "level\ntitle \"" + title + "\"\nlayer\n    trigger 100000\n";
    }
    // A level that is over as soon as the title has slid out of the scroll's way.
    static std::string shortLevel(const std::string& title) {
        return "level\ntitle \"" + title + "\"\nlevelLength 0\nlayer\n    trigger 79\n";
    }
    // A level that lasts until its scroll counter has come down to 0: its one layer waits
    // for trigger 0.
    static std::string waitingLevel(const std::string& title) {
        return "level\ntitle \"" + title + "\"\nlevelLength 480\nlayer\n    trigger 0\n";
    }

    TestDisplay test;
    OnDemandAudio audio;
    ScenarioFolder folder;
};
