// A build without the score server's client (ORUVEK_SCORES off) offers no "Send" and no
// weekly challenge.
#include "game/scores/ReplaySend.h"
#include "game/scores/WeeklyChallenge.h"

bool sendingOffered() {
    return false;
}

ReplaySend::~ReplaySend() = default;

void ReplaySend::start(const std::string&) {
    setState("Not sent: this build sends no replays");
}

namespace {

constexpr const char* kNoClient = "this build has no score client";

} // namespace

bool fetchWeeklyChallenge(std::string& error) {
    error = kNoClient;
    return false;
}

WeeklyChallengeQuestion::WeeklyChallengeQuestion() {
    answer_->error = kNoClient;
    answer_->done = true;
}
