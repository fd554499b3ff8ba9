/*
 * Sums the playing buffers as doubles, limits the sum and rounds it to 16 bits. The buffers are
 * not owned: each adds itself on creation and removes itself on destruction. One lock covers the
 * list and the buffers' play state, and mix and skip leave taking it to their caller.
 */
#include "engine/platform/audio/SoundMixer.h"

#include "engine/platform/audio/SoundBuffer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Small enough to sit on the callback's stack, so that mixing never allocates.
constexpr int kChunkFrames = 256;

std::int16_t clipped(double sample) {
    const long rounded = std::lround(sample);
    return static_cast<std::int16_t>(std::clamp(rounded, -32768L, 32767L));
}

} // namespace

SoundMixer& SoundMixer::instance() {
    static SoundMixer mixer;
    return mixer;
}

void SoundMixer::useSystemLock(std::uint32_t deviceId) {
    // Must not change while the lock is held, since unlock reads it again to pick what to release.
    systemDevice_ = deviceId;
}

void SoundMixer::lock() {
    if (systemDevice_ != 0) {
        SDL_LockAudioDevice(systemDevice_);
    } else {
        mutex_.lock();
    }
}

void SoundMixer::unlock() {
    if (systemDevice_ != 0) {
        SDL_UnlockAudioDevice(systemDevice_);
    } else {
        mutex_.unlock();
    }
}

void SoundMixer::add(SoundBuffer* buffer) {
    buffers_.push_back(buffer);
}

void SoundMixer::remove(SoundBuffer* buffer) {
    std::erase(buffers_, buffer);
}

void SoundMixer::mix(std::int16_t* out, int frames) {
    double sum[kChunkFrames * kChannels];
    while (frames > 0) {
        // A request for 600 frames runs as 256, 256 and 88; buffers and limiter carry their state
        // across the chunks.
        const int chunk = std::min(frames, kChunkFrames);
        std::fill_n(sum, chunk * kChannels, 0.0);
        for (SoundBuffer* buffer : buffers_) {
            if (buffer->playing_) buffer->mixInto(sum, chunk, rate_);
        }
        limiter_.apply(sum, chunk);
        for (int i = 0; i < chunk * kChannels; ++i) out[i] = clipped(sum[i]);
        out += chunk * kChannels;
        frames -= chunk;
    }
}

void SoundMixer::skip(int frames) {
    // Stopped buffers are passed too; their own skip returns without moving them.
    for (SoundBuffer* buffer : buffers_) buffer->skip(frames, rate_);
}

} // namespace platform
