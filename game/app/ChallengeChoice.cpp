/*
 * Turns a fresh press of C or pad Y into a question to the score server, then polls it once a
 * frame until it is answered. A seed is handed on through theApp.challengeSeed; a failure leaves
 * only a message.
 */
#include "game/app/ChallengeChoice.h"

#include "engine/input/KControls.h"
#include "engine/input/KeyNames.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"
#include "game/scores/ReplaySend.h"

#include <algorithm>

bool ChallengeChoice::offered() {
    return sendingOffered();
}

bool ChallengeChoice::frame() {
    const bool held =
        KControls::isKeyDown(*keyIndexByName("C")) ||
        (gamepadEnabled() && KControls::isJoyButtonDown(0, 1u << *padButtonByName("y")));
    // Only the change from up to down counts, so a key still held from the screen before asks
    // nothing until it is let go.
    const bool pressed = held && !heldBefore_;
    heldBefore_ = held;
    if (asking_) {
        if (!asking_->answered()) return false;
        theApp.challengeSeed = asking_->seed();
        std::string error = asking_->error();
        asking_.reset();
        if (theApp.challengeSeed) return true;
        // The game font has no colon.
        std::replace(error.begin(), error.end(), ':', ',');
        message_ = "No weekly challenge, " + error;
        return false;
    }
    if (pressed && offered()) {
        message_ = "Asking the server for the weekly challenge...";
        asking_.emplace();
    }
    return false;
}
