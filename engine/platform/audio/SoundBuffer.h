#pragma once
// One secondary buffer of the sound device: PCM bytes in a format of their own, mixed into
// the device's output while playing, with its own volume, play position and position marks.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class SoundEvent;

// The PCM layout of a buffer, as a wave file's format record gives it.
struct SoundFormat {
    std::uint16_t formatTag = 0; // 1: integer PCM, the only one played
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Raises `event` each time the play position crosses byte `offset`.
struct SoundNotification {
    std::uint32_t offset = 0;
    SoundEvent* event = nullptr;
};

class SoundBuffer {
public:
    static constexpr std::int32_t kVolumeFull = 0;
    static constexpr std::int32_t kVolumeSilent = -10000;

    // A silent, stopped buffer of `bytes` bytes at full volume; null while no device is open
    // or when the device cannot play the format or size.
    static std::unique_ptr<SoundBuffer> create(const SoundFormat& format, std::uint32_t bytes);
    // Whether a device plays that format and size, open or not.
    static bool accepts(const SoundFormat& format, std::uint32_t bytes);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }
    // A writable copy of bytes [offset, offset + bytes), written into the buffer by unlock.
    // Null when the region does not lie inside the buffer or a lock is already open.
    std::uint8_t* lock(std::uint32_t offset, std::uint32_t bytes);
    void unlock();

    // Plays from the current position; a buffer that does not loop stops at its end and
    // goes back to position 0.
    void play(bool looping);
    void stop();
    // A position outside the buffer is ignored.
    void setPosition(std::uint32_t byteOffset);
    std::uint32_t position() const;
    // Hundredths of a decibel, kVolumeSilent..kVolumeFull; values outside are clamped.
    void setVolume(std::int32_t hundredths);
    std::int32_t volume() const;
    // What the device does now.
    bool isPlaying() const;
    bool isLooping() const;
    // Replaces the position marks; an empty list removes them. False when a mark lies
    // outside the buffer.
    bool setNotifications(std::span<const SoundNotification> notifications);

private:
    friend class SoundMixer;

    SoundBuffer(const SoundFormat& format, std::uint32_t bytes);
    // Adds `frames` stereo frames at the device rate to `mix`; device lock held.
    void mixInto(double* mix, int frames, std::uint32_t deviceRate);
    // Moves on as mixInto does, without mixing: for a device nobody hears. Device lock held.
    void skip(int frames, std::uint32_t deviceRate);
    std::int32_t sampleAt(std::uint32_t frame, int channel) const;
    // One device frame on.
    void stepFrame(std::uint32_t deviceRate);
    void advance();
    void notifyCrossings(std::uint32_t from, std::uint32_t to) const;

    SoundFormat format_;
    std::vector<std::uint8_t> data_;
    std::uint32_t frameCount_ = 0;
    std::uint32_t frame_ = 0;
    std::uint32_t rateStep_ = 0; // device-rate remainder toward the next source frame
    bool playing_ = false;
    bool looping_ = false;
    std::int32_t volume_ = kVolumeFull;
    double gain_ = 1.0;
    std::vector<SoundNotification> notifications_;

    // Owned by the one thread that holds the lock.
    std::vector<std::uint8_t> staging_;
    std::uint32_t stagingOffset_ = 0;
    bool locked_ = false;
};

} // namespace platform
