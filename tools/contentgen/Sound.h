#pragma once
// A sound being made: float samples in -1..1, interleaved when stereo.
#include <cstddef>
#include <vector>

inline constexpr int kSampleRate = 44100;

struct Sound {
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};
