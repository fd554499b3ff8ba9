#include "engine/platform/audio/PlayClock.h"

namespace platform {
namespace {

// Both are touched by the main thread only.
std::uint64_t clock = 0;
std::uint64_t settlements = 0;

} // namespace

std::uint64_t playClock() {
    return clock;
}

void advancePlayClock(std::uint32_t milliseconds) {
    clock += milliseconds;
}

void settlePlayClock() {
    ++settlements;
}

void ClockedVoice::start(bool looping) {
    startedAt_ = clock;
    settling_ = settlements;
    playing_ = true;
    looping_ = looping;
}

void ClockedVoice::stop() {
    playing_ = false;
}

bool ClockedVoice::isPlaying(SoundLength length) const {
    if (!playing_ || length.frames == 0) return false;
    if (looping_) return true;
    if (settling_ != settlements) return false;
    // Whole source frames only, as a device steps through them.
    const std::uint64_t reached = (clock - startedAt_) * length.rate / 1000;
    return reached < length.frames;
}

} // namespace platform
