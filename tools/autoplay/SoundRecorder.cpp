/*
 * Mixes the game's sound frame by frame and appends it to a raw file. Each call to frame() works
 * out how many samples are due, mixes them in small pieces and, when a piece carries the music
 * into another stream part, waits for a buffer write before going on.
 */
#include "tools/autoplay/SoundRecorder.h"

#include "engine/audio/KSample.h"
#include "engine/audio/StreamRing.h"
#include "engine/display/KDisplay.h"
#include "engine/platform/audio/SoundTestDevice.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace soundtest = platform::soundtest;

namespace {

// At most a quarter of a stereo stream part, so that one piece crosses at most one mark.
constexpr int kPieceFrames = 1024;
// Limits each wait, so a refill that never comes delays the run but cannot hang it.
constexpr auto kRefillPatience = std::chrono::seconds(2);

// Where the music's stream buffer plays, if one does.
std::optional<std::uint32_t> musicPosition() {
    for (const soundtest::BufferState& buffer : soundtest::buffers()) {
        if (buffer.size == KSample::kStreamBytes && buffer.looping && buffer.playing) {
            return buffer.position;
        }
    }
    return std::nullopt;
}

void awaitWriteAfter(std::uint64_t writes) {
    const auto giveUp = std::chrono::steady_clock::now() + kRefillPatience;
    while (soundtest::writeCount() <= writes && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

} // namespace

SoundRecorder::SoundRecorder(const std::string& path) : out_(path, std::ios::binary) {
    soundtest::useDevice(soundtest::Device::onDemand, kRate);
}

SoundRecorder::~SoundRecorder() {
    soundtest::useDevice(soundtest::Device::system);
}

void SoundRecorder::frame() {
    // Counts in thousandths of a sample frame so rounding never accumulates: an interval of 33
    // would give 1455300, hence 1455 frames now and 300 carried.
    const std::uint32_t owed = kRate * KDisplay::kFrameInterval + carried_;
    int frames = static_cast<int>(owed / 1000);
    carried_ = owed % 1000;
    std::int16_t piece[2 * kPieceFrames];
    while (frames > 0) {
        const int count = std::min(frames, kPieceFrames);
        // Read before mixing, so a refill that lands during the mix already ends the wait.
        const std::uint64_t writes = soundtest::writeCount();
        const auto before = musicPosition();
        soundtest::mix(piece, count);
        const auto after = musicPosition();
        // Without playing music either position is empty and nothing waits.
        if (before && after && StreamRing::partAt(*before) != StreamRing::partAt(*after)) {
            awaitWriteAfter(writes);
        }
        out_.write(reinterpret_cast<const char*>(piece),
                   static_cast<std::streamsize>(sizeof piece[0] * 2 * count));
        frames -= count;
    }
}
