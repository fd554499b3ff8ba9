/*
 * Reads the headers of a folder's replays into a list and picks the best games from such a list.
 * listReplays gives each file a time and, where it cannot be played, a problem, so damaged files
 * sort among the others. bestOf then filters and ranks that list without touching the disk.
 */
#include "game/replay/ReplayListing.h"

#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// A time that cannot be read becomes 0, which puts the file among the oldest.
std::int64_t writtenAt(const fs::path& path) {
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    if (error) return 0;
    // Through both clocks' present, as not every C++ library has file_clock::to_sys (the
    // browser build's has not); exact to well within the second asked for.
    const auto system = std::chrono::system_clock::now() +
                        std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            written - fs::file_time_type::clock::now());
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

} // namespace

std::vector<ListedReplay> listReplays(const std::string& folder) {
    std::vector<ListedReplay> listed;
    // Each list's content is identified once for each identity the replays claim: it reads
    // every level file.
    std::map<std::tuple<int, int, std::uint64_t, int>, std::string> mismatches;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".replay" || !entry.is_regular_file(error)) continue;
        // The folder is walked in no set order and sorted only afterwards, so past the limit it is
        // not the oldest that are left out.
        if (listed.size() == kMostListed) break;
        ListedReplay replay;
        replay.path = entry.path().string();
        replay.header = readReplayHeader(replay.path, replay.problem);
        if (replay.header) {
            replay.time = replay.header->recordedAt;
            const ReplayHeader& h = *replay.header;
            // The key holds the header fields replayMismatch looks at. If it comes to depend on
            // another, that one must join the key, or replays would share a wrong answer.
            const auto list =
                std::make_tuple(int{h.scene}, int{h.difficulty}, h.content, int{h.rulesVersion});
            auto known = mismatches.find(list);
            if (known == mismatches.end()) {
                known = mismatches.emplace(list, replayMismatch(*replay.header)).first;
            }
            replay.problem = known->second;
        } else {
            replay.time = writtenAt(entry.path());
        }
        listed.push_back(std::move(replay));
    }
    std::sort(listed.begin(), listed.end(), [](const ListedReplay& a, const ListedReplay& b) {
        return std::tie(a.time, a.path) > std::tie(b.time, b.path);
    });
    return listed;
}

// The pointers lead into `replays`, which must outlive the result and stay unchanged. Games with a
// problem are left out, so scores made under other rules or on other content do not compete.
std::vector<const ListedReplay*> bestOf(const std::vector<ListedReplay>& replays, int scene,
                                        int difficulty, int skill, std::size_t count) {
    std::vector<const ListedReplay*> best;
    for (const ListedReplay& r : replays) {
        const auto& h = r.header;
        if (h && h->scene == scene && h->difficulty == difficulty && h->skill == skill &&
            countsAsBest(*h) && r.problem.empty()) {
            best.push_back(&r);
        }
    }
    std::stable_sort(best.begin(), best.end(), [](const ListedReplay* a, const ListedReplay* b) {
        // Scores are crossed to put the highest first, times are not, so of two games with 900
        // points the one from time 10 precedes the one from time 20.
        return std::tie(b->header->finalScore, a->time) < std::tie(a->header->finalScore, b->time);
    });
    if (best.size() > count) best.resize(count);
    return best;
}
