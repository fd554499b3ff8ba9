#pragma once
// The replays of the replays folder as the theatre and the score table show them, from their
// headers alone: a damaged file is listed with its reason and never played.
#include "game/replay/Replay.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ListedReplay {
    std::string path;
    // Nothing when the file does not read as a replay.
    std::optional<ReplayHeader> header;
    // Why this program cannot play it (damaged, other rules, other content); empty when it can.
    std::string problem;
    // Seconds since 1970: when it was recorded, or for a damaged file when it was written.
    std::int64_t time = 0;
};

// No more are listed: the keep rule holds the folder far below this.
inline constexpr std::size_t kMostListed = 1000;

// The replays of `folder`, newest first.
std::vector<ListedReplay> listReplays(const std::string& folder);
// A list and skill's best games that count (countsAsBest), highest score first and the
// earlier of a tie first, at most `count` of them.
std::vector<const ListedReplay*> bestOf(const std::vector<ListedReplay>& replays, int scene,
                                        int difficulty, int skill, std::size_t count);
