/*
 * Gets the week's seed from the score server, either while the caller waits or on a detached
 * thread.
 */
#include "game/scores/WeeklyChallenge.h"

#include "game/app/AppState.h"
#include "server/client/ScoreClient.h"

#include <thread>

namespace {

constexpr const char* kNoServer = "the settings name no score server";

} // namespace

bool fetchWeeklyChallenge(std::string& error) {
    // Cleared first, so a failed request cannot leave an earlier seed in place.
    theApp.challengeSeed.reset();
    if (theApp.player.scoreServer.empty()) {
        error = kNoServer;
        return false;
    }
    theApp.challengeSeed = weeklyChallengeSeed(theApp.player.scoreServer, error);
    return theApp.challengeSeed.has_value();
}

WeeklyChallengeQuestion::WeeklyChallengeQuestion() {
    if (theApp.player.scoreServer.empty()) {
        answer_->error = kNoServer;
        answer_->done = true;
        return;
    }
    // The thread holds its own share of the answer and a copy of the server, so the question may
    // be destroyed first.
    std::thread([answer = answer_, server = theApp.player.scoreServer] {
        answer->seed = weeklyChallengeSeed(server, answer->error);
        answer->done.store(true, std::memory_order_release);
    }).detach();
}
