#pragma once
// The weekly challenge on the difficulty screen, offered when the settings name a score
// server and a name: C or pad Y asks the server for the week's seed on a thread of its own,
// the screen going on meanwhile, and once it has come the list chosen is played as that
// challenge; when none comes, the screen says why and stays. A quit while it is asked does
// not wait for the answer.
#include "game/scores/WeeklyChallenge.h"

#include <optional>
#include <string>

class ChallengeChoice {
public:
    // Whether the screen offers the choice, and so names it in its keys line.
    static bool offered();

    // Called once a frame; true on the frame the week's seed has come (theApp.challengeSeed
    // is set): the screen plays.
    bool frame();
    // While the server is asked, the screen neither plays nor leaves.
    bool asking() const { return asking_.has_value(); }
    // "Asking the server for the weekly challenge...", or why there is none; empty before.
    const std::string& message() const { return message_; }

private:
    std::optional<WeeklyChallengeQuestion> asking_;
    std::string message_;
    bool heldBefore_ = true;
};
