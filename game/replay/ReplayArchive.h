#pragma once
// The replays folder of the user data folder ("replays", beside the preferences): every
// game's replay is saved there without being asked, named by date, list and score, and the
// newest 20 and the best of each list are kept.
#include "game/replay/Replay.h"

#include <string>

inline constexpr int kReplaysKept = 20;

// The file name for a replay: "2026-12-21-153402-scene1-eagle-12345.replay" (UTC).
std::string replayFileName(const Replay& replay);
// Saves it and removes what the keep rule lets go; the path written, or empty on failure.
std::string saveReplay(const Replay& replay);
// Removes every replay of `folder` but the newest kReplaysKept and the best of each list.
void pruneReplays(const std::string& folder);
