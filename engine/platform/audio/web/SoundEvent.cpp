// A browser tab runs the audio callback and the game on one thread, so nothing can raise
// the event while its waiter waits: a wait only takes a raise that came before it.
#include "engine/platform/audio/SoundEvent.h"

namespace platform {

void SoundEvent::signal() {
    pending_.store(true);
}

bool SoundEvent::wait(std::uint32_t) {
    return pending_.exchange(false);
}

} // namespace platform
