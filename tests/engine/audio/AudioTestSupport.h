#pragma once
// Shared by the audio tests: an on-demand sound device, fixtures and expected mixer output.
#include "engine/audio/AudioState.h"
#include "engine/audio/KSample.h"
#include "engine/audio/StreamRing.h"
#include "engine/platform/audio/SoundTestDevice.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace soundtest = platform::soundtest;

// Every test in a fixture of this kind mixes on demand at `rate` with both masters at 100.
class OnDemandAudio {
public:
    explicit OnDemandAudio(std::uint32_t rate = 8000) {
        soundtest::useDevice(soundtest::Device::onDemand, rate);
        KSample::setMasterVolumes(100, 100);
        audioState().voiceRotation = 0;
    }
    ~OnDemandAudio() {
        soundtest::useDevice(soundtest::Device::system);
        KSample::setMasterVolumes(100, 100);
    }
};

inline std::vector<std::int16_t> mixFrames(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    soundtest::mix(out.data(), frames);
    return out;
}

// The audio fixtures, also for tests in other folders.
inline std::string fixture(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// What the mixer makes of one 16-bit sample at a volume in hundredths of a decibel.
inline std::int16_t atVolume(std::int32_t sample, std::int32_t hundredths) {
    return static_cast<std::int16_t>(std::lround(sample * std::pow(10.0, hundredths / 2000.0)));
}

// The 16-bit little-endian samples of a PCM byte image.
inline std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return samples;
}

// Polls a condition that another thread makes true; false only if it never does.
template <typename Condition> bool eventually(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The frames of one part of a stereo stream buffer.
constexpr int kStreamPartFrames = static_cast<int>(StreamRing::kPartBytes / 4);

// Plays `parts` parts of a stereo stream buffer in one go, as a device would while the
// stream thread cannot run, then waits for the thread to refill every part it left.
inline std::vector<std::int16_t> playStreamParts(int parts = 1) {
    const auto writes = soundtest::writeCount();
    auto out = mixFrames(kStreamPartFrames * parts);
    if (!eventually([&] { return soundtest::writeCount() >= writes + parts; })) out.clear();
    return out;
}

// A folder of its own for files a test writes, removed with it.
class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("oruvek-audio-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A minimal PCM wave file image: RIFF header, a 16-byte "fmt " chunk, then "data".
inline std::vector<std::uint8_t> waveImage(std::uint16_t channels, std::uint32_t rate,
                                           std::uint16_t bits, const std::vector<std::uint8_t>& pcm,
                                           std::uint16_t formatTag = 1) {
    std::vector<std::uint8_t> out;
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // Byte by byte: GCC misreads a four-byte insert from a literal when it optimises.
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    tag("RIFF");
    put(static_cast<std::uint32_t>(36 + pcm.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(formatTag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * block, 4);
    put(block, 2);
    put(bits, 2);
    tag("data");
    put(static_cast<std::uint32_t>(pcm.size()), 4);
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}
