#include "game/scores/WeeklyChallenge.h"

#include "game/app/AppState.h"
#include "server/client/ScoreClient.h"

bool fetchWeeklyChallenge(std::string& error) {
    theApp.challengeSeed.reset();
    if (theApp.player.scoreServer.empty()) {
        error = "the settings name no score server";
        return false;
    }
    theApp.challengeSeed = weeklyChallengeSeed(theApp.player.scoreServer, error);
    return theApp.challengeSeed.has_value();
}
