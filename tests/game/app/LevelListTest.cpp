/*
 * Tests loadLevel, nextLevel and updateLevelTitle without the game loop around them. Each test
 * writes a level list whose keys carry a level number: L for the file, D for the fire divisor, K
 * for the dive limit, M for the music and B for the background. It then loads a level and reads
 * the global game, sounds and ship state. TitleTest adds a loaded level and steps its title by
 * hand, one call per frame.
 */
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/Music.h"
#include "game/app/SoundState.h"
#include "game/level/WaveState.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/app/ScreenScript.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Level loading and the title on their own, with the game's objects made as a game makes
// them.
class LevelListTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the display and the folder are ready for the
    // font and the level file.
    LevelListTest() {
        theApp.gameFont =
            std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
        folder.writeLevel("one.lvl", "level\ntitle \"One\"\nlayer\n    trigger 0\n");
    }
    ~LevelListTest() override {
        stopMusic();
        sounds.currentMusicPath.clear();
        theApp = AppState{};
    }

    void writeList(const std::string& keys) const { folder.writeLevelList(1, 1, keys); }

    TestDisplay test;
    OnDemandAudio audio;
    ScenarioFolder folder;
    GameRig rig;
};

TEST_F(LevelListTest, TheFireDivisorIsClampedThenAdjustedForTheSkill) {
    struct Case {
        int d;
        int skill;
        int divisor;
    };
    // A divisor outside its range becomes 500 first, then skill 1 adds 400 and skill 3 takes off
    // 150. So 5000 gives 900, 500 or 350 for skills 1 to 3, and an allowed 0 at skill 3 ends up as
    // -150.
    for (const Case c :
         {Case{5000, 2, 500}, Case{5000, 1, 900}, Case{5000, 3, 350}, Case{-1, 2, 500},
          Case{2000, 2, 2000}, Case{0, 3, -150}, Case{800, 1, 1200}}) {
        writeList("L1=data\\levels\\one.lvl\nD1=" + std::to_string(c.d) + "\n");
        theApp.preferences.skill = static_cast<std::int16_t>(c.skill);
        game.gameComplete = false;
        ASSERT_TRUE(loadLevel(1));
        EXPECT_EQ(game.enemyFireDivisor, c.divisor) << c.d << " at skill " << c.skill;
    }
}

TEST_F(LevelListTest, TheDiveLimitOutsideZeroToAHundredIsSix) {
    // Both ends, 0 and 100, are kept; one step beyond either gives 6.
    for (const auto& [k, limit] : {std::pair{-1, 6}, std::pair{101, 6}, std::pair{0, 0},
                                   std::pair{100, 100}, std::pair{3, 3}}) {
        writeList("L1=data\\levels\\one.lvl\nK1=" + std::to_string(k) + "\n");
        ASSERT_TRUE(loadLevel(1));
        EXPECT_EQ(game.kamikazeLimit, limit) << k;
    }
}

TEST_F(LevelListTest, TheSameMusicOnTheNextLevelPlaysOn) {
    writeList("L1=data\\levels\\one.lvl\nM1=data\\audio\\jungle1.ogg\n"
              "L2=data\\levels\\one.lvl\nM2=data\\audio\\jungle1.ogg\n"
              "L3=data\\levels\\one.lvl\n"
              "L4=data\\levels\\one.lvl\nM4=data\\audio\\sea1.ogg\n");
    ASSERT_TRUE(loadLevel(1));
    // The same sample object after a level change means that the music was not loaded again.
    KSample* first = sounds.currentMusic;
    ASSERT_NE(first, nullptr);
    nextLevel();
    EXPECT_EQ(sounds.currentMusic, first);
    nextLevel();
    EXPECT_EQ(sounds.currentMusic, first) << "a level without M keeps the music";
    nextLevel();
    EXPECT_NE(sounds.currentMusicPath.find("sea1.ogg"), std::string::npos);
}

TEST_F(LevelListTest, ANewBackgroundStartsAChangeOverAndTheSceneIsClamped) {
    writeList("L1=data\\levels\\one.lvl\nB1=0\nL2=data\\levels\\one.lvl\nB2=1\n");
    theApp.preferences.scene = 7;
    // Scene 7 is clamped to 2 and the list is then looked up for scene 2, so one is written there
    // as well.
    folder.writeLevelList(2, 1, "L1=data\\levels\\one.lvl\nB1=0\nL2=data\\levels\\one.lvl\nB2=1\n");
    ASSERT_TRUE(loadLevel(1));
    EXPECT_EQ(theApp.preferences.scene, 2);
    // State 2 is a background at rest. The change of B must throw the ship's state back to 0, the
    // start of a change-over.
    rig.ship().bgState = 2;
    rig.ship().bgCurrent = 0;
    rig.ship().bgBrightness = 1;
    nextLevel();
    EXPECT_EQ(rig.ship().bgState, 0) << "B changed from 0 to 1";
}

// Runs the title alone for a number of frames, with Space held on the frames asked for.
class TitleTest : public LevelListTest {
protected:
    TitleTest() {
        writeList("L1=data\\levels\\one.lvl\n");
        loadLevel(1);
        // The title does not move until the background is at rest, so the change-over is declared
        // finished here.
        rig.ship().bgState = 2;
        platform::seams::setInputSource(
            [this]() -> platform::seams::ScriptedInput& { return input; });
    }
    // The input source captures this object and must not outlive it.
    ~TitleTest() override { platform::seams::setInputSource(nullptr); }

    void frame(bool space = false) {
        // Clearing first means that Space lasts for just the frames that ask for it.
        input.keysHeld.clear();
        if (space) input.keysHeld.push_back(usb::kSpace);
        updateLevelTitle();
    }

    platform::seams::ScriptedInput input;
};

TEST_F(TitleTest, SlidesInForFiftyFiveFramesRestsThenLeaves) {
    const int width = theApp.gameFont->getTextWidth(game.titleText, 0);
    const float left = static_cast<float>((800 - width) / 2);
    // The angle grows by 0.029 a frame: 1.566 after 54 frames and 1.595 after 55, on either side
    // of a quarter turn, about 1.571. The title therefore reaches its place in frame 55, and the
    // phase changes one frame later.
    for (int i = 0; i < 54; ++i) frame();
    EXPECT_EQ(game.titlePhase, 0);
    EXPECT_GT(game.titleX, left);
    frame();
    EXPECT_EQ(game.titleX, left);
    frame();
    EXPECT_EQ(game.titlePhase, 1);
    // Together with the frame that changed the phase this makes 199 frames at rest; the next one
    // moves the title.
    for (int i = 0; i < 198; ++i) frame();
    EXPECT_EQ(game.titleX, left) << "rests for 199 frames";
    frame();
    EXPECT_LT(game.titleX, left);
    while (game.titleX > -800) frame();
    frame();
    // A further frame leaves the title at -800, so it stops there instead of drifting on.
    EXPECT_EQ(game.titleX, -800);
}

TEST_F(TitleTest, SpaceSendsARestingTitleOffAtOnceButNotOneSlidingIn) {
    // Ten frames with Space held advance the angle by the usual ten steps, so the key does not
    // shorten the slide.
    for (int i = 0; i < 10; ++i) frame(true);
    EXPECT_EQ(game.titlePhase, 0);
    EXPECT_FLOAT_EQ(game.titleAngle, 10 * 0.029f);
    // After 70 frames in all the title has been at rest since the 55th, and a single frame with
    // Space then moves it 1.57 to the left.
    for (int i = 0; i < 60; ++i) frame();
    const float resting = game.titleX;
    frame(true);
    EXPECT_FLOAT_EQ(game.titleX, resting - 1.57f);
}

TEST_F(TitleTest, WaitsForTheBackgroundChangeOver) {
    rig.ship().bgState = 1;
    for (int i = 0; i < 100; ++i) frame();
    // At 800 the title is still just beyond the right edge, where it starts.
    EXPECT_EQ(game.titleX, 800);
}

} // namespace
