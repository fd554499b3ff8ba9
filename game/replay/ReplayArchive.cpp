/*
 * Names replays, saves them to the user's replays folder and keeps that folder small. keepReplay
 * calls saveReplay, which makes the folder, drops abandoned drafts, picks a free name and writes,
 * in that order. pruneReplays runs last and only after a write that succeeded, so a failed save
 * costs no older replay. Pruning works on headers read afresh from the folder, and no state is
 * kept between calls.
 */
#include "game/replay/ReplayArchive.h"

#include "engine/system/MessageBox.h"
#include "engine/system/Paths.h"
#include "game/app/LevelLists.h"
#include "game/replay/ReplayFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A draft this old is no save under way but one a crash cut short.
constexpr auto kDraftLeftBehind = std::chrono::minutes(1);

struct Kept {
    fs::path path;
    ReplayHeader header;
};

bool hasExtension(const fs::path& path, const char* extension) {
    return path.extension() == extension;
}

// Takes a name like "a.replay.part": its extension is ".part" and its stem "a.replay" ends in
// ".replay". A draft whose age cannot be read stays where it is.
void removeLeftDrafts(const fs::path& folder) {
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        if (!hasExtension(path, ".part") || !hasExtension(path.stem(), ".replay")) continue;
        const auto written = fs::last_write_time(path, error);
        if (!error && now - written > kDraftLeftBehind) fs::remove(path, error);
    }
}

// A name beside the others: "-2", "-3", ... before the extension when it is taken.
fs::path freeName(const fs::path& folder, const std::string& name) {
    // With "a.replay" and "a-2.replay" both there, the loop ends at "a-3.replay". A path that
    // cannot be examined counts as free, so the loop ends there as well.
    fs::path path = folder / name;
    std::error_code error;
    for (int n = 2; fs::exists(path, error); ++n) {
        path = folder / (fs::path(name).stem().string() + "-" + std::to_string(n) + ".replay");
    }
    return path;
}

} // namespace

std::string replaysFolder() {
    return (fs::path(userFolder()) / "replays").string();
}

bool countsAsBest(const ReplayHeader& h) {
    return !h.testKeys && !h.takenOver && !h.practice;
}

std::string replayFileName(const Replay& replay) {
    const auto when = static_cast<std::time_t>(replay.recordedAt);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d-%H%M%S", &utc);
    char name[128];
    // A score below zero is written as 0, which keeps a minus sign from running into the dash
    // before it.
    std::snprintf(name, sizeof name, "%s-scene%d-%s-%d.replay", date, replay.scene,
                  levelListFolder(replay.difficulty), std::max(replay.finalScore, 0));
    return name;
}

std::string saveReplay(const Replay& replay, std::string& error) {
    const fs::path folder = replaysFolder();
    std::error_code made; // a folder that cannot be made fails the write
    fs::create_directories(folder, made);
    removeLeftDrafts(folder);
    const std::string path = freeName(folder, replayFileName(replay)).string();
    if (!writeReplayFile(path, replay, &error)) return {};
    pruneReplays(folder.string(), path);
    return path;
}

void keepReplay(const Replay& replay) {
    std::string error;
    if (!saveReplay(replay, error).empty()) return;
    const std::string text = "The game's replay could not be saved: " + error;
    std::fprintf(stderr, "oru-vek: %s\n", text.c_str());
    showMessageBox("Replay not saved", text.c_str());
}

void pruneReplays(const std::string& folder, const std::string& justSaved) {
    std::vector<Kept> replays;
    std::error_code error;
    // A ".replay" file whose header does not read is left out of the vector, so it neither takes
    // up one of the kept places nor gets removed.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!hasExtension(entry.path(), ".replay") || !entry.is_regular_file(error)) continue;
        std::string why;
        if (auto header = readReplayHeader(entry.path().string(), why)) {
            replays.push_back({entry.path(), *header});
        }
    }
    // Newest first, by the time each was recorded; the name settles a tie.
    std::sort(replays.begin(), replays.end(), [](const Kept& a, const Kept& b) {
        return std::tie(a.header.recordedAt, a.path) > std::tie(b.header.recordedAt, b.path);
    });
    // Each list and skill's best, highest score first, the earlier game before a later one.
    std::map<std::tuple<int, int, int>, std::vector<const Kept*>> best;
    // From here on the code holds pointers into `replays`, so the vector must not grow or be
    // sorted again.
    for (const Kept& r : replays) {
        if (countsAsBest(r.header))
            best[{r.header.scene, r.header.difficulty, r.header.skill}].push_back(&r);
    }
    std::set<const Kept*> bestKept;
    for (auto& [list, games] : best) {
        std::stable_sort(games.begin(), games.end(), [](const Kept* a, const Kept* b) {
            // The scores are crossed and the times are not: 500 at time 10 against 500 at time 20
            // compares (500, 10) < (500, 20), so the earlier game leads, while a higher score in
            // `a` wins whatever the times.
            return std::tie(b->header.finalScore, a->header.recordedAt) <
                   std::tie(a->header.finalScore, b->header.recordedAt);
        });
        const std::size_t kept = std::min<std::size_t>(games.size(), kBestKept);
        bestKept.insert(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    // Indices 0 to 19 are the newest and never looked at, so a folder of 20 or fewer loses
    // nothing. The replay just saved can still lie further back, when its recorded time is older
    // than the others', and is therefore spared by name.
    for (std::size_t i = kReplaysKept; i < replays.size(); ++i) {
        const Kept& r = replays[i];
        if (!bestKept.contains(&r) && !fs::equivalent(r.path, justSaved, error)) {
            fs::remove(r.path, error);
        }
    }
}
