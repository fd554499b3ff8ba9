#pragma once
// A whole file held in memory with a read position, readable by a decoder as if it were
// the file itself.
#include "engine/audio/OggDecoder.h"

#include <cstdint>
#include <vector>

struct MemoryImage {
    std::vector<std::uint8_t> bytes;
    std::int64_t position = 0;
};

// The four file operations over an image. Reading copies what is left, up to the request;
// seeking outside the image puts the position at its end.
std::size_t readImage(void* destination, std::size_t size, std::size_t count, void* image);
int seekImage(void* image, std::int64_t offset, int origin);
int closeImage(void* image);
long tellImage(void* image);
OggSource imageSource(MemoryImage& image);
