#include "engine/platform/audio/PlayClock.h"

#include <atomic>

namespace platform {
namespace {

// Read by a music stream's thread too, when it stops its buffer.
std::atomic<std::uint64_t> clock{0};

} // namespace

std::uint64_t playClock() {
    return clock.load();
}

void advancePlayClock(std::uint32_t milliseconds) {
    clock += milliseconds;
}

} // namespace platform
