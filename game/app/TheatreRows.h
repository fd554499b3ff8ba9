#pragma once
// How a listed replay reads in the theatre and the score table: its date, list, skill,
// score, length, end and marks, or why it cannot be played.
#include "game/replay/ReplayListing.h"

#include <string>

struct ReplayRowText {
    std::string date;  // "2026-12-21 15h34" (UTC)
    std::string list;  // "scene 1 eagle"
    std::string skill; // "easy", "normal", "hard"
    std::string score;
    std::string length; // "5m09s"
    std::string end;    // "ending", "gave up", "quit"
    std::string marks;  // "test keys", "taken over", "practice", joined by commas
    // "not playable, <reason>" for a file that does not read as a replay (damaged, cut
    // short, other rules...), "not playable here, <reason>" for one recorded on other
    // content; empty when it plays.
    std::string problem;
};

ReplayRowText rowText(const ListedReplay& replay);
// "scene 1 eagle, normal"
std::string listName(int scene, int difficulty, int skill);
