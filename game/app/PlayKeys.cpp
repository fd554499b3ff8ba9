/*
 * Tells whether an action's key or a pad button is down at this moment; an action with no keys
 * bound is never held.
 */
#include "game/app/PlayKeys.h"

#include "engine/input/KControls.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"

bool isActionHeld(PlayAction action) {
    const KeyChoice& choice = theApp.player.keys[static_cast<std::size_t>(action)];
    for (std::size_t i = 0; i < choice.count; ++i) {
        if (KControls::isKeyDown(choice.keys[i])) return true;
    }
    return false;
}

bool isPadButtonHeld(std::uint32_t buttons) {
    return gamepadEnabled() && KControls::isJoyButtonDown(0, buttons);
}
