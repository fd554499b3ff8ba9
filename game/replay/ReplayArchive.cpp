/*
 * Names, saves and thins out recorded games. Saving builds the name from the replay's own fields,
 * writes the file and then prunes its folder. Pruning reads date, list and score back from the
 * names alone, so replayFileName and kName must change together.
 */
#include "game/replay/ReplayArchive.h"

#include "engine/system/Paths.h"
#include "game/app/LevelLists.h"
#include "game/replay/ReplayFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// date, list ("scene1-eagle"), score.
const std::regex kName(R"((\d{4}-\d\d-\d\d-\d{6})-(scene\d-[a-z]+)-(\d+)\.replay)");

struct Kept {
    std::string name;
    std::string list;
    long long score = 0;
};

} // namespace

std::string replayFileName(const Replay& replay) {
    const auto when = static_cast<std::time_t>(replay.recordedAt);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d-%H%M%S", &utc);
    char name[128];
    // A negative score is written as 0, since kName accepts digits only.
    std::snprintf(name, sizeof name, "%s-scene%d-%s-%d.replay", date, replay.scene,
                  levelListFolder(replay.difficulty), std::max(replay.finalScore, 0));
    return name;
}

std::string saveReplay(const Replay& replay) {
    const std::string path = makeUserPath(("replays\\" + replayFileName(replay)).c_str());
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error; // a folder that cannot be made fails the write
    fs::create_directories(folder, error);
    // A failed write returns before pruning, so no older replay is lost for it.
    if (!writeReplayFile(path, replay)) return {};
    pruneReplays(folder.string());
    return path;
}

void pruneReplays(const std::string& folder) {
    std::vector<Kept> replays;
    std::error_code error;
    // A folder that cannot be opened gives an empty loop through the error code, not an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (entry.is_regular_file(error) && std::regex_match(name, m, kName)) {
            // Twelve digits at most are converted, so a long number in a file name cannot overflow
            // and throw.
            replays.push_back({name, m[2], std::stoll(m[3].str().substr(0, 12))});
        }
    }
    // Newest first: the names begin with the date.
    std::sort(replays.begin(), replays.end(),
              [](const Kept& a, const Kept& b) { return a.name > b.name; });
    // The pointers refer into replays, which must not be sorted or resized from here on.
    std::map<std::string, const Kept*> best;
    for (const Kept& r : replays) {
        const Kept*& b = best[r.list];
        // Only a higher score replaces the best, so of two equal scores the newer one stays.
        if (!b || r.score > b->score) b = &r;
    }
    // With 25 replays, indexes 20 to 24 are looked at, and those that are their list's best
    // survive.
    for (std::size_t i = kReplaysKept; i < replays.size(); ++i) {
        if (best[replays[i].list] != &replays[i])
            fs::remove(fs::path(folder) / replays[i].name, error);
    }
}
