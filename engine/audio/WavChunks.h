#pragma once
// Finds the format record and the sound data in the image of a wave file.
#include "engine/audio/WaveFormat.h"

#include <cstdint>
#include <optional>
#include <span>

struct WavChunks {
    std::optional<WaveFormat> format; // absent when no whole record precedes the data
    std::size_t dataOffset = 0;
    std::int32_t dataBytes = 0; // 0 or less: no usable data
};

// Scans byte by byte for the first "fmt " and the first "data" tag; the scan ends at "data".
// The data length is the one stored after the tag, limited to the bytes that follow.
// Nothing is read outside `image`.
WavChunks findWavChunks(std::span<const std::uint8_t> image);
