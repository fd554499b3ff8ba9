#pragma once
// When the display's next vertical retraces come, as the end of the last swap that waited
// for one shows them, and whether a swap begun now would be over before a deadline. A swap
// that would end later is left out, so waiting for the display never makes a frame late: on a
// display slower than the game, only the frames the two rates force go unshown.
#include <cmath>
#include <cstdint>

class RetraceSchedule {
public:
    // A refresh rate the display does not tell is taken as the commonest one.
    static constexpr int kAssumedRefreshHz = 60;
    // Room for the swap's own work and for a sleep that ends a little late.
    static constexpr std::uint32_t kSlackMicroseconds = 1000;

    void setRefreshRate(int hz) { periodMicroseconds_ = 1e6 / (hz > 0 ? hz : kAssumedRefreshHz); }
    // A swap that waited for the retrace ended at this time (the wrapping microsecond clock).
    void noteSwapEnd(std::uint32_t microseconds) {
        lastRetrace_ = microseconds;
        known_ = true;
    }
    // Whether a swap begun at `now` ends, at the next retrace, no later than `deadline`.
    bool swapEndsBy(std::uint32_t now, std::uint32_t deadline) const {
        if (!known_) return true;
        const double since = static_cast<double>(now - lastRetrace_);
        const double next = (std::floor((since + kSlackMicroseconds) / periodMicroseconds_) + 1) *
                            periodMicroseconds_;
        return next - since <= static_cast<double>(static_cast<std::int32_t>(deadline - now));
    }

private:
    double periodMicroseconds_ = 1e6 / kAssumedRefreshHz;
    std::uint32_t lastRetrace_ = 0;
    bool known_ = false;
};
