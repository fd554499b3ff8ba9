#pragma once
#include <atomic>
#include <cstdint>
#include <semaphore>

namespace platform {

// An auto-reset event that a sound buffer raises when its play position crosses a mark.
// Raising never blocks, so the audio callback may do it; raises that arrive before the
// waiter has taken the first one count once.
class SoundEvent {
public:
    void signal();
    // True when the event was raised within `milliseconds` (and resets it).
    bool wait(std::uint32_t milliseconds);

private:
    std::atomic<bool> pending_{false};
    std::binary_semaphore raised_{0};
};

} // namespace platform
