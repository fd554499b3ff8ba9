#pragma once
// The gentle limiter at the mixer's output. A sum that stays under the ceiling passes
// unchanged; a louder one turns the gain down at once, just enough to hold its peak at the
// ceiling, and the gain comes back over about a tenth of a second. Both channels share the
// gain, so a sound keeps its place between them. It keeps two numbers and spends a few
// operations a frame, so the audio callback runs it without allocating or waiting.
#include <cstdint>

namespace platform {

class SoundLimiter {
public:
    // About 1 dB under 16-bit full scale: room for the rounding, none of it clipped.
    static constexpr double kCeiling = 29200;
    static constexpr double kReleaseSeconds = 0.1;

    // Also forgets what it heard before.
    void setRate(std::uint32_t rate);
    // `frames` interleaved stereo frames, in place.
    void apply(double* samples, int frames);

private:
    // How much of the envelope is left after one frame.
    double decay_ = 0;
    // The loudest recent peak, falling away at the release's pace.
    double envelope_ = 0;
};

} // namespace platform
