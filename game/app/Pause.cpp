#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/input/KeyNames.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/KeysLine.h"
#include "game/app/PlayKeys.h"
#include "game/app/ScreenInput.h"
#include "game/app/SoundState.h"

#include <array>
#include <string>

namespace {

constexpr float kDimming = 0.55f;
constexpr std::int32_t kDuckedMusic = 30;

using Slot = KSample* SoundState::*;
constexpr Slot kLoops[] = {&SoundState::electric, &SoundState::octopus, &SoundState::pump,
                           &SoundState::beaming,  &SoundState::tchoo,   &SoundState::razorLaser};

// The music goes quiet and the loops silent for as long as the pause lasts; what each had is
// given back after. Only the device hears it: the rules ask the play clock, not the volumes.
class DuckedSound {
public:
    DuckedSound() {
        if (sounds.currentMusic) {
            music_ = sounds.currentMusic->volume();
            sounds.currentMusic->setVolume(music_ * kDuckedMusic / 100);
        }
        for (std::size_t i = 0; i < std::size(kLoops); ++i) {
            if (KSample* loop = sounds.*kLoops[i]) {
                loops_[i] = loop->volume();
                loop->setVolume(0);
            }
        }
    }
    ~DuckedSound() {
        if (sounds.currentMusic) sounds.currentMusic->setVolume(music_);
        for (std::size_t i = 0; i < std::size(kLoops); ++i) {
            if (KSample* loop = sounds.*kLoops[i]) loop->setVolume(loops_[i]);
        }
    }
    DuckedSound(const DuckedSound&) = delete;
    DuckedSound& operator=(const DuckedSound&) = delete;

private:
    std::int32_t music_ = 100;
    std::array<std::int32_t, std::size(kLoops)> loops_{};
};

} // namespace

bool isPauseHeld() {
    return isActionHeld(PlayAction::pause) ||
           (gamepadEnabled() && KControls::isJoyButtonDown(0, pad::kStart));
}

namespace {

// The key the settings give the pause first, as the player names it.
std::string pauseKeyText() {
    const KeyChoice& keys = theApp.player.keys[static_cast<std::size_t>(PlayAction::pause)];
    return keys.count > 0 ? std::string(kKeyNames[keys.keys[0]]) + " or Start" : "Start";
}

void drawWaysOn() {
    drawKeysLine((pauseKeyText() + " to go on").c_str(), KeysLineGround::dark, 276);
    drawKeysLine("Escape or Back to give up", KeysLineGround::dark, 300);
}

} // namespace

// The frozen last frame, dimmed, with a blinking "Paused" and the ways on: nothing of the
// game advances; the music plays on quietly and the loops wait silent.
void pauseGame() {
    waitWhile(isPauseHeld);
    KGraphic frozen;
    frozen.grabScreen();
    DuckedSound ducked;
    int blink = 0;
    while (true) {
        KGraphic::resetView();
        frozen.blitOpaque(0, 0, 800, 600, 0, 0);
        KGraphic::drawRect(0, 0, 800, 600, 0, 0, 0, kDimming);
        drawWaysOn();
        blink += 1;
        if (blink > 50 && theApp.gameFont) theApp.gameFont->drawCentered("Paused", 0, 800, 20, 0);
        if (blink > 100) blink = 0;
        if (isPauseHeld()) break;
        // Giving up leaves with the key still held, for the game's own Escape to see.
        if (isBackHeld()) break;
        theDisplay->flip(true);
        if (theDisplay->isQuitRequested()) break;
    }
    frozen.freePicture();
    waitWhile(isPauseHeld);
}
