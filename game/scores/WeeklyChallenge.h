#pragma once
// "This week's challenge": the seed the score server the settings name gives for this week.
// A game started with theApp.challengeSeed set is recorded as that challenge: every level's
// seed follows from it, so every player meets the same aliens.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Asks the server (a few seconds at most) and sets theApp.challengeSeed; false with `error`
// saying why not, the seed left unset.
bool fetchWeeklyChallenge(std::string& error);

// The same question asked on a thread of its own, which the asker may leave without waiting
// for its answer (the answer then goes unheard); it touches nothing of the game's.
class WeeklyChallengeQuestion {
public:
    WeeklyChallengeQuestion();

    bool answered() const { return answer_->done.load(std::memory_order_acquire); }
    // Once answered: the week's seed, or none and why.
    const std::optional<std::uint32_t>& seed() const { return answer_->seed; }
    const std::string& error() const { return answer_->error; }

private:
    struct Answer {
        std::atomic<bool> done{false};
        std::optional<std::uint32_t> seed;
        std::string error;
    };
    std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
};
