/*
 * Holds the tests' choice of output and rate in two atomics, and lets them pull mixed samples and
 * buffer states straight from the mixer. Storing a choice touches no device.
 */
#include "engine/platform/audio/SoundTestDevice.h"

#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundMixer.h"

#include <atomic>

namespace platform::soundtest {
namespace {

std::atomic<Device> device{Device::system};
std::atomic<std::uint32_t> deviceRate{44100};

} // namespace

void useDevice(Device chosen, std::uint32_t rate) {
    device = chosen;
    deviceRate = rate;
}

void mix(std::int16_t* out, int frames) {
    // SDL holds its device lock around its own callback; a direct call has no such cover, so the
    // mix takes the lock here.
    SoundLock lock;
    SoundMixer::instance().mix(out, frames);
}

std::vector<BufferState> buffers() {
    std::vector<const SoundBuffer*> live;
    {
        SoundLock lock;
        live.assign(SoundMixer::instance().buffers().begin(),
                    SoundMixer::instance().buffers().end());
    }
    std::vector<BufferState> states;
    for (const SoundBuffer* b : live) {
        states.push_back({b->size(), b->position(), b->volume(), b->isPlaying(), b->isLooping()});
    }
    return states;
}

std::uint64_t writeCount() {
    SoundLock lock;
    return SoundMixer::instance().writes();
}

Device chosenDevice() {
    return device;
}
std::uint32_t chosenRate() {
    return deviceRate;
}

} // namespace platform::soundtest
