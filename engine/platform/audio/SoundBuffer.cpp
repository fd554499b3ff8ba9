/*
 * Stores PCM bytes and walks a play position through them for the mixer. A buffer joins SoundMixer
 * when created and leaves it when destroyed. While it plays, mixInto adds its sound to the output
 * and skip only moves it on; both end in the same position. Play state, samples and marks are
 * shared with the mixing side, so the public methods take SoundLock around them, while the private
 * mixing methods expect it to be held already.
 */
#include "engine/platform/audio/SoundBuffer.h"

#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundEvent.h"
#include "engine/platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The sizes and rates a secondary buffer accepts.
constexpr std::uint32_t kMinBytes = 4;
constexpr std::uint32_t kMaxBytes = 0x0FFFFFFF;
constexpr std::uint32_t kMinRate = 100;
constexpr std::uint32_t kMaxRate = 200000;

} // namespace

bool SoundBuffer::accepts(const SoundFormat& f, std::uint32_t bytes) {
    // The block size must match exactly: 16-bit stereo needs 2 * 16 / 8 = 4 bytes. This also rules
    // out a zero blockAlign, by which the constructor divides.
    const bool layout = f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
                        (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
                        f.blockAlign == f.channels * f.bitsPerSample / 8;
    return layout && f.rate >= kMinRate && f.rate <= kMaxRate && bytes >= kMinBytes &&
           bytes <= kMaxBytes;
}

std::unique_ptr<SoundBuffer> SoundBuffer::create(const SoundFormat& format, std::uint32_t bytes) {
    if (!soundDeviceIsOpen() || !accepts(format, bytes)) return nullptr;
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(format, bytes));
    SoundLock lock;
    SoundMixer::instance().add(buffer.get());
    return buffer;
}

// Unsigned 8-bit samples rest at 0x80, 16-bit ones at 0. Bytes that do not fill a last frame are
// not counted: 10 bytes in blocks of 4 make 2 frames.
SoundBuffer::SoundBuffer(const SoundFormat& format, std::uint32_t bytes)
    : format_(format), data_(bytes, format.bitsPerSample == 8 ? 0x80 : 0),
      frameCount_(bytes / format.blockAlign) {}

SoundBuffer::~SoundBuffer() {
    // Leaves the mixer under the lock, so that no mixing pass is using the buffer as its members
    // go.
    SoundLock lock;
    SoundMixer::instance().remove(this);
}

std::uint8_t* SoundBuffer::lock(std::uint32_t offset, std::uint32_t bytes) {
    // Compares against size() - offset, because offset + bytes could wrap past 32 bits and seem to
    // fit.
    if (locked_ || offset > size() || bytes > size() - offset) return nullptr;
    staging_.resize(bytes);
    {
        // The device lock covers just the copy, so the caller may take its time filling the
        // staging bytes without holding up the mixing.
        SoundLock lock;
        std::memcpy(staging_.data(), data_.data() + offset, bytes);
    }
    stagingOffset_ = offset;
    locked_ = true;
    return staging_.data();
}

void SoundBuffer::unlock() {
    if (!locked_) return;
    locked_ = false;
    SoundLock lock;
    // The whole region goes back, including bytes the caller left alone, which still hold what
    // lock copied out.
    std::memcpy(data_.data() + stagingOffset_, staging_.data(), staging_.size());
    SoundMixer::instance().countWrite();
}

void SoundBuffer::play(bool looping) {
    SoundLock lock;
    playing_ = true;
    looping_ = looping;
}

void SoundBuffer::stop() {
    SoundLock lock;
    playing_ = false;
}

void SoundBuffer::setPosition(std::uint32_t byteOffset) {
    if (byteOffset >= size()) return;
    SoundLock lock;
    // Rounds down to a whole frame: byte 7 in blocks of 4 becomes frame 1, and position() then
    // answers 4.
    frame_ = byteOffset / format_.blockAlign;
    rateStep_ = 0;
}

std::uint32_t SoundBuffer::position() const {
    SoundLock lock;
    return frame_ * format_.blockAlign;
}

void SoundBuffer::setVolume(std::int32_t hundredths) {
    const std::int32_t v = std::clamp(hundredths, kVolumeSilent, kVolumeFull);
    // 2000 hundredths are 20 dB, a factor of ten, so -2000 gives 0.1. The lowest volume is made
    // exactly 0, where the formula would leave 0.00001.
    const double gain = v == kVolumeSilent ? 0.0 : std::pow(10.0, v / 2000.0);
    SoundLock lock;
    volume_ = v;
    gain_ = gain;
}

std::int32_t SoundBuffer::volume() const {
    SoundLock lock;
    return volume_;
}

bool SoundBuffer::isPlaying() const {
    SoundLock lock;
    return playing_;
}

bool SoundBuffer::isLooping() const {
    SoundLock lock;
    return looping_;
}

bool SoundBuffer::setNotifications(std::span<const SoundNotification> notifications) {
    // Every mark is checked before anything changes, so a refused list leaves the old marks in
    // force. Events are held as bare pointers and must outlive their marks.
    for (const auto& n : notifications) {
        if (n.offset >= size() || n.event == nullptr) return false;
    }
    std::vector<SoundNotification> marks(notifications.begin(), notifications.end());
    SoundLock lock;
    notifications_.swap(marks);
    return true;
}

std::int32_t SoundBuffer::sampleAt(std::uint32_t frame, int channel) const {
    const std::size_t bytesPerSample = format_.bitsPerSample / 8;
    const std::uint8_t* p =
        data_.data() + std::size_t{frame} * format_.blockAlign + channel * bytesPerSample;
    // Brings 8-bit samples to the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    if (format_.bitsPerSample == 8) return (p[0] - 128) * 256;
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

void SoundBuffer::mixInto(double* mix, int frames, std::uint32_t deviceRate) {
    if (frameCount_ == 0) playing_ = false;
    const int rightChannel = format_.channels == 2 ? 1 : 0;
    for (int i = 0; i < frames && playing_; ++i) {
        // Between two source frames the sound is interpolated in a straight line; the end
        // of a one-shot holds its last frame.
        const std::uint32_t next = frame_ + 1 < frameCount_ ? frame_ + 1 : (looping_ ? 0 : frame_);
        // A 22050 Hz sound on a 44100 Hz device has t = 0, then 0.5, then 0 again on the next
        // source frame.
        const double t = static_cast<double>(rateStep_) / deviceRate;
        for (int channel = 0; channel < 2; ++channel) {
            const int source = channel == 0 ? 0 : rightChannel;
            const double from = sampleAt(frame_, source);
            mix[2 * i + channel] += (from + (sampleAt(next, source) - from) * t) * gain_;
        }
        stepFrame(deviceRate);
    }
}

void SoundBuffer::stepFrame(std::uint32_t deviceRate) {
    // Whole-number stepping: each device frame moves the source on by rate/deviceRate.
    rateStep_ += format_.rate;
    // A source rate above the device's may pass several frames here. The playing_ test ends the
    // loop once a one-shot has finished.
    while (rateStep_ >= deviceRate && playing_) {
        rateStep_ -= deviceRate;
        advance();
    }
}

void SoundBuffer::skip(int frames, std::uint32_t deviceRate) {
    if (frameCount_ == 0) playing_ = false;
    if (!playing_) return;
    if (!notifications_.empty()) {
        // Position marks are raised frame by frame, as in mixing.
        for (int i = 0; i < frames && playing_; ++i) stepFrame(deviceRate);
        return;
    }
    // Does in one sum what stepFrame does in a loop, in 64 bits. At 11025 Hz on an 8000 Hz device,
    // 800 frames from the start total 8820000: frame 1102, remainder 4000.
    const std::uint64_t total =
        rateStep_ + std::uint64_t{format_.rate} * static_cast<std::uint64_t>(frames);
    const std::uint64_t reached = frame_ + total / deviceRate;
    // Leaves the same state as advance does at the end of a one-shot: rewound and stopped.
    if (reached >= frameCount_ && !looping_) {
        frame_ = 0;
        rateStep_ = 0;
        playing_ = false;
        return;
    }
    frame_ = static_cast<std::uint32_t>(reached % frameCount_);
    rateStep_ = static_cast<std::uint32_t>(total % deviceRate);
}

void SoundBuffer::advance() {
    const std::uint32_t from = frame_ * format_.blockAlign;
    if (++frame_ >= frameCount_) {
        frame_ = 0;
        if (!looping_) {
            playing_ = false;
            rateStep_ = 0;
            // A finished one-shot returns before the marks are checked, so its rewind to 0 raises
            // nothing.
            return;
        }
    }
    notifyCrossings(from, frame_ * format_.blockAlign);
}

void SoundBuffer::notifyCrossings(std::uint32_t from, std::uint32_t to) const {
    // The start is excluded and the end included, so a mark is not raised twice in passing. In
    // blocks of 4, a step from 4 to 8 raises marks 5 to 8; a loop from 396 back to 0 raises those
    // above 396 and at 0.
    const bool wrapped = to < from;
    for (const auto& n : notifications_) {
        const bool crossed =
            wrapped ? (n.offset > from || n.offset <= to) : (n.offset > from && n.offset <= to);
        if (crossed) n.event->signal();
    }
}

} // namespace platform
