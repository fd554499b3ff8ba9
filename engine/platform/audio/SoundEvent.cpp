/*
 * Lets only the signal that sets the flag release the semaphore, so its count stays within one.
 */
#include "engine/platform/audio/SoundEvent.h"

#include <chrono>

namespace platform {

void SoundEvent::signal() {
    if (!pending_.exchange(true)) raised_.release();
}

bool SoundEvent::wait(std::uint32_t milliseconds) {
    if (!raised_.try_acquire_for(std::chrono::milliseconds(milliseconds))) return false;
    pending_.store(false);
    return true;
}

} // namespace platform
