/*
 * Tracks the louder channel with a decaying envelope and scales both channels by the ceiling over
 * it.
 */
#include "engine/platform/audio/SoundLimiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SoundLimiter::setRate(std::uint32_t rate) {
    // The envelope falls to 1/e in kReleaseSeconds; a rate of 0 counts as 1 to avoid dividing by
    // zero.
    decay_ = std::exp(-1.0 / (kReleaseSeconds * std::max<std::uint32_t>(rate, 1)));
    envelope_ = 0;
}

void SoundLimiter::apply(double* samples, int frames) {
    for (int i = 0; i < frames; ++i, samples += 2) {
        const double peak = std::max(std::abs(samples[0]), std::abs(samples[1]));
        envelope_ = std::max(peak, envelope_ * decay_);
        if (envelope_ <= kCeiling) continue;
        const double gain = kCeiling / envelope_;
        samples[0] *= gain;
        samples[1] *= gain;
    }
}

} // namespace platform
