#pragma once
// The one mixer behind the sound device: the live buffers and the sum of the playing ones.
// Everything that touches a buffer's state holds the device lock; the mixing itself runs
// with the lock held by whoever asks for output (the system's audio callback or a test).
#include "engine/platform/audio/SoundLimiter.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class SoundBuffer;

class SoundMixer {
public:
    static constexpr int kChannels = 2;

    SoundMixer() { setRate(44100); }
    static SoundMixer& instance();

    // While the system's output is open its own lock guards the callback; otherwise a
    // mutex of ours does.
    void useSystemLock(std::uint32_t deviceId);
    void lock();
    void unlock();

    void setRate(std::uint32_t rate) {
        rate_ = rate;
        limiter_.setRate(rate);
    }

    // Lock held by the caller.
    void add(SoundBuffer* buffer);
    void remove(SoundBuffer* buffer);
    const std::vector<SoundBuffer*>& buffers() const { return buffers_; }
    void countWrite() { ++writes_; }
    std::uint64_t writes() const { return writes_; }

    // Writes `frames` interleaved stereo frames of 16-bit output, the sum held under full
    // scale by the limiter; lock held by the caller.
    void mix(std::int16_t* out, int frames);
    // Moves every playing buffer on by `frames` as mixing would, writing nothing; lock held by
    // the caller.
    void skip(int frames);

private:
    std::uint32_t systemDevice_ = 0;
    std::mutex mutex_;
    std::uint32_t rate_ = 44100;
    SoundLimiter limiter_;
    std::vector<SoundBuffer*> buffers_;
    std::uint64_t writes_ = 0;
};

// Holds the device lock for a scope.
class SoundLock {
public:
    SoundLock() { SoundMixer::instance().lock(); }
    ~SoundLock() { SoundMixer::instance().unlock(); }
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;
};

} // namespace platform
