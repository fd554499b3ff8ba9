/*
 * Sets up the program's globals for a game without a window and puts them back afterwards. Since
 * it works through theDisplay, theApp and the test seams, only one object can be in use at a time.
 * The back end is chosen before the display is made, and the content is loaded last.
 */
#include "tools/autoplay/HeadlessGame.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/audio/SoundTestDevice.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Music.h"
#include "game/app/ProgramState.h"
#include "game/app/SoundBank.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"

namespace seams = platform::seams;

HeadlessGame::HeadlessGame(std::ostream& messages, bool sound) {
    if (!sound) platform::soundtest::useDevice(platform::soundtest::Device::none);
    seams::setPacingEnabled(false);
    seams::setAlwaysForeground(true);
    // The sink keeps a reference, so the stream must outlive this object.
    seams::setMessageBoxSink([&messages](const std::string& caption, const std::string& text) {
        messages << "message box: " << caption << ": " << text << "\n";
    });
    platform::chooseBackend(platform::Backend::headless);
    display_ = std::make_unique<KDisplay>();
    theDisplay = display_.get();
    display_->createWindow(800, 600, 16, true, "Oru-Vek");
    resetProgramState();
    theApp.gameFont =
        std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
    loadSoundBank();
    loadKamikazePaths(levelState.kamikaze);
}

HeadlessGame::~HeadlessGame() {
    // Music, sounds and font are released while the display still exists.
    stopMusic();
    freeSoundBank();
    theApp.gameFont.reset();
    display_.reset();
    theDisplay = nullptr;
    seams::resetAll();
    platform::soundtest::useDevice(platform::soundtest::Device::system);
    platform::chooseBackend(platform::Backend::sdl);
}
