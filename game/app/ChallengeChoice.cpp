#include "game/app/ChallengeChoice.h"

#include "engine/input/KControls.h"
#include "engine/input/KeyNames.h"
#include "game/app/ScreenInput.h"
#include "game/scores/ReplaySend.h"
#include "game/scores/WeeklyChallenge.h"

#include <algorithm>
#include <chrono>

bool ChallengeChoice::offered() {
    return sendingOffered();
}

bool ChallengeChoice::frame() {
    const bool held =
        KControls::isKeyDown(*keyIndexByName("C")) ||
        (gamepadEnabled() && KControls::isJoyButtonDown(0, 1u << *padButtonByName("y")));
    const bool pressed = held && !heldBefore_;
    heldBefore_ = held;
    if (asking()) {
        if (asking_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        if (asking_.get()) return true;
        // The game font has no colon.
        std::replace(error_.begin(), error_.end(), ':', ',');
        message_ = "No weekly challenge, " + error_;
        return false;
    }
    if (pressed && offered()) {
        message_ = "Asking the server for the weekly challenge...";
        asking_ = std::async(std::launch::async, [this] { return fetchWeeklyChallenge(error_); });
    }
    return false;
}
