#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/Music.h"
#include "game/app/ScreenInput.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/WaveRuntime.h"
#include "game/ship/PlayerShip.h"

#include <memory>

namespace {

constexpr int kFirstCount = 9;
// Frames each count stays up once the picture has faded in.
constexpr int kFramesPerCount = 200;
// The picture fades in over this many frames. Counted in whole frames, so that the fade
// meets 1 exactly, as a float sum of 0.05 steps would not.
constexpr int kFadeFrames = 20;

void setMusicVolume(int volume) {
    if (sounds.currentMusic) sounds.currentMusic->setVolume(volume);
}

// The continue screen silenced the blast slot along with the loops; without this, blasts
// would stay silent for the rest of the run.
void restoreBlastVolume() {
    if (sounds.tir2) sounds.tir2->setVolume(bankVolume(&SoundState::tir2));
}

void stopGameOverJingle() {
    if (sounds.gameOver) sounds.gameOver->stop();
}

// Leaving the game: the jingle and the level's music end.
bool giveUp() {
    stopGameOverJingle();
    restoreBlastVolume();
    stopMusic();
    return true;
}

} // namespace

bool PlayerShip::runContinueScreen() {
    recordBestScore();
    auto lastFrame = std::make_unique<KGraphic>();
    lastFrame->grabScreen();
    auto gameOver = std::make_unique<KGraphic>();
    gameOver->loadPicture(makePath("data\\gfx\\gameover.bmp"), true, true);

    silenceLoops();
    if (sounds.tir2) sounds.tir2->setVolume(0);

    // The screen shows from the first frame; a fire button still held from the fight must be
    // let go before the count starts and fire can continue.
    bool waitingForRelease = true;
    int count = kFirstCount;
    int restFrames = 0;
    int fadeFrames = 0;
    do {
        if (waitingForRelease && !isFireHeld()) {
            waitingForRelease = false;
            if (sounds.gameOver) sounds.gameOver->play();
        }
        KGraphic::resetView();
        lastFrame->blitOpaque(0, 0, 800, 600, 0, 0);
        if (++fadeFrames > kFadeFrames) {
            setMusicVolume(0);
            if (!waitingForRelease && ++restFrames >= kFramesPerCount) {
                --count;
                restFrames = 0;
            }
            fadeFrames = kFadeFrames;
        } else {
            setMusicVolume(100 - 100 * fadeFrames / kFadeFrames);
        }
        const float fade = static_cast<float>(fadeFrames) / kFadeFrames;
        // Zooms from double size down to the screen while it fades in.
        gameOver->blitEx(0, 0, 800, 600, 0, 0, 0, 1 + (1 - fade), fade);
        if (fade >= 1 && theApp.gameFont) {
            KGraphic::setColor(0, 0, 0, 0.6f);
            theApp.gameFont->drawNumber(count, 786, 586, 0);
            KGraphic::setColor(1, 1, 1, 1);
        }

        if (!waitingForRelease && isBackHeld()) break;
        if (!waitingForRelease && isFireHeld()) {
            stopGameOverJingle();
            setMusicVolume(100);
            restoreBlastVolume();
            resetForNewGame(theApp.preferences.difficulty);
            lastFrame.reset();
            gameOver.reset();
            releaseLayers(true);
            clearFreeAliens();
            if (game.fx) game.fx->reset();
            loadLevel(game.levelNumber);
            return false;
        }
        theDisplay->flip(true);
    } while (!theDisplay->isQuitRequested() && count > 0);

    lastFrame.reset();
    gameOver.reset();
    return giveUp();
}
