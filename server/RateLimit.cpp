/*
 * Counts submissions per address in fixed one-minute windows, with one mutex over the window and
 * its counts.
 */
#include "server/RateLimit.h"

bool RateLimit::allow(const std::string& address, std::int64_t second) {
    const std::lock_guard lock(mutex_);
    if (second / 60 != minute_) {
        minute_ = second / 60;
        counts_.clear();
    }
    auto found = counts_.find(address);
    if (found == counts_.end()) {
        // A refused new address gets no entry, so refusals cannot grow the table.
        if (counts_.size() >= kMaxAddresses) return false;
        found = counts_.emplace(address, 0).first;
    }
    if (found->second >= perMinute_) return false;
    ++found->second;
    return true;
}
