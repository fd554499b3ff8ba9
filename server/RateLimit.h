#pragma once
// Submissions each address may make a minute. Counts start again each minute; the table
// holds at most kMaxAddresses addresses a minute, and an address past that waits for the
// next minute like one past its limit.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
public:
    static constexpr std::size_t kMaxAddresses = 100'000;

    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
    // Counts one submission from `address` at `second` (since 1970); false when it is over
    // the limit and must wait.
    bool allow(const std::string& address, std::int64_t second);

private:
    int perMinute_;
    std::mutex mutex_;
    std::int64_t minute_ = -1;
    std::unordered_map<std::string, int> counts_;
};
