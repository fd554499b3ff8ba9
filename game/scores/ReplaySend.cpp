/*
 * Sends a replay to the score server on a background thread and follows the server's answer. start
 * hands run its own copies of the path, server and name, so the thread does not read the settings;
 * run reports back through setState and clears busy_ as its last step.
 */
#include "game/scores/ReplaySend.h"

#include "engine/system/FileBytes.h"
#include "game/app/AppState.h"
#include "game/replay/ReplayFile.h"
#include "server/client/ScoreClient.h"

#include <chrono>

namespace {

constexpr auto kFollowFor = std::chrono::minutes(2);
constexpr auto kAskEvery = std::chrono::seconds(2);

bool waiting(const ScoreAnswer& answer) {
    return answer.ok && (answer.state == "queued" || answer.state == "verifying");
}

} // namespace

bool sendingOffered() {
    return !theApp.player.scoreServer.empty() && !theApp.player.playerName.empty();
}

ReplaySend::~ReplaySend() {
    // Set before the join, so that the following loop ends instead of running out its two minutes.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void ReplaySend::start(const std::string& replayPath) {
    if (busy_) return;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // ends the program.
    if (thread_.joinable()) thread_.join();
    busy_ = true;
    stopping_ = false;
    setState("Sending...");
    thread_ = std::thread(&ReplaySend::run, this, replayPath, theApp.player.scoreServer,
                          theApp.player.playerName);
}

void ReplaySend::run(std::string path, std::string server, std::string name) {
    std::string error;
    // The parsed replay is not kept: this only stops an unreadable file before the server is
    // asked.
    if (!readReplayFile(path, error)) {
        setState("Not sent: " + error);
        busy_ = false;
        return;
    }
    const std::vector<std::uint8_t> bytes = readFileBytes(path.c_str());
    ScoreAnswer answer = sendReplay(server, name, bytes);
    setState(answer.ok ? answer.message : "Not sent: " + answer.message);
    const auto until = std::chrono::steady_clock::now() + kFollowFor;
    const std::int64_t id = answer.id;
    while (waiting(answer) && !stopping_ && std::chrono::steady_clock::now() < until) {
        // Two seconds slept in slices of 100 ms, so a stop is noticed within about one slice.
        for (auto slept = std::chrono::milliseconds(0); slept < kAskEvery && !stopping_;
             slept += std::chrono::milliseconds(100)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        answer = submissionState(server, id);
        if (answer.ok) setState(answer.message);
    }
    busy_ = false;
}
