#pragma once
// "This week's challenge": the seed the score server the settings name gives for this week.
// A game started with theApp.challengeSeed set is recorded as that challenge: every level's
// seed follows from it, so every player meets the same aliens.
#include <string>

// Asks the server (a few seconds at most) and sets theApp.challengeSeed; false with `error`
// saying why not, the seed left unset.
bool fetchWeeklyChallenge(std::string& error);
