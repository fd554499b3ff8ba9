#pragma once
// The music stream's looping buffer as a ring of equal parts. The part under the play
// position is being heard and the parts after it hold what comes next; a part the position
// has left may be written again, and is heard once the position has gone round the ring.
// Refilling a part as soon as it is left gives the refill the time of all the other parts:
// with 8 parts of 16384 bytes (93 ms of 44100 Hz stereo each) a refill may come 650 ms
// late before a part is heard twice. Whoever refills (a thread woken at each part's start,
// or a frame loop) asks the ring which part is due, so both follow one rule.
#include <cstdint>
#include <optional>

class StreamRing {
public:
    static constexpr std::uint32_t kPartCount = 8;
    static constexpr std::uint32_t kPartBytes = 16384;
    static constexpr std::uint32_t kBytes = kPartCount * kPartBytes;

    static constexpr std::uint32_t partAt(std::uint32_t position) {
        return position / kPartBytes % kPartCount;
    }

    // Every part written and playing about to start at the ring's first byte.
    void restart() { nextToFill_ = 0; }
    // The oldest part that the play position at `position` has left since it was written,
    // if there is one; `filled` says it has been written again.
    std::optional<std::uint32_t> due(std::uint32_t position) const {
        if (partAt(position) == nextToFill_) return std::nullopt;
        return nextToFill_;
    }
    void filled() { nextToFill_ = (nextToFill_ + 1) % kPartCount; }

private:
    std::uint32_t nextToFill_ = 0;
};
