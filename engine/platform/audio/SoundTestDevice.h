#pragma once
// What tests put in place of the system's sound output. The shipped game never sets it.
#include <cstdint>
#include <vector>

namespace platform::soundtest {

enum class Device {
    system,   // the system's default output (the default)
    onDemand, // mixes only when `mix` is called, so that output is exact and timing-free
    none,     // opening fails, as on a machine without sound
};

// Takes effect at the next opening of the sound device.
void useDevice(Device device, std::uint32_t rate = 44100);

// On-demand device: mixes `frames` stereo frames (2 × frames samples) into `out`, exactly
// as the system's audio callback would, on the calling thread.
void mix(std::int16_t* out, int frames);

struct BufferState {
    std::uint32_t size = 0;
    std::uint32_t position = 0;
    std::int32_t volume = 0;
    bool playing = false;
    bool looping = false;
};
// Every live buffer, oldest first.
std::vector<BufferState> buffers();
// How many times buffer contents have been written back so far.
std::uint64_t writeCount();

// Read by the sound device itself.
Device chosenDevice();
std::uint32_t chosenRate();

} // namespace platform::soundtest
