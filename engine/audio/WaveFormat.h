#pragma once
// The PCM format record of a wave file's "fmt " chunk, as it lies in the file.
#include <cstddef>
#include <cstdint>

struct WaveFormat {
    std::uint16_t formatTag; // 1: PCM
    std::uint16_t channels;
    std::uint32_t samplesPerSecond;
    std::uint32_t averageBytesPerSecond;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
};
static_assert(sizeof(WaveFormat) == 16);
static_assert(offsetof(WaveFormat, formatTag) == 0);
static_assert(offsetof(WaveFormat, channels) == 2);
static_assert(offsetof(WaveFormat, samplesPerSecond) == 4);
static_assert(offsetof(WaveFormat, averageBytesPerSecond) == 8);
static_assert(offsetof(WaveFormat, blockAlign) == 12);
static_assert(offsetof(WaveFormat, bitsPerSample) == 14);

// The record decoded Ogg Vorbis gets: 16-bit PCM with the stream's channels and rate.
inline WaveFormat pcm16Format(int channels, long rate) {
    const auto c = static_cast<std::uint16_t>(channels);
    const auto r = static_cast<std::uint32_t>(rate);
    return {1, c, r, c * r * 2u, static_cast<std::uint16_t>(c * 2), 16};
}
