#pragma once
// The replays folder of the user data folder ("replays", beside the preferences): every
// game's replay is saved there without being asked, and the keep rule, which reads each
// replay's own header and never its name, keeps the newest 20 and the best ten of each list
// and skill.
#include "game/replay/Replay.h"

#include <string>

inline constexpr int kReplaysKept = 20;
// And the best of each list and skill, which the score table shows.
inline constexpr int kBestKept = 10;

// The replays folder of the user data folder now.
std::string replaysFolder();
// Whether a game's score counts for the best ones: no test keys, not taken over, no practice.
bool countsAsBest(const ReplayHeader& header);

// The file name for a replay: "2026-12-21-153402-scene1-eagle-12345.replay" (UTC).
std::string replayFileName(const Replay& replay);
// Saves it under a name no other replay there has, removes a ".part" an earlier crash left
// and what the keep rule lets go; the path written, or empty with `error` saying why.
std::string saveReplay(const Replay& replay, std::string& error);
// saveReplay; a save that fails is told on the terminal and in a message box, and the program
// goes on.
void keepReplay(const Replay& replay);
// Removes every replay of `folder` but `justSaved`, the newest kReplaysKept by the time their
// headers give and the kBestKept best scores of each list and skill among the games that
// count (countsAsBest). Files that are not replays are left alone.
void pruneReplays(const std::string& folder, const std::string& justSaved);
