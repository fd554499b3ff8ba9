/*
 * Locates the format record and sound data of a wave image by searching for tags instead of
 * walking the chunk list. findWavChunks checks the bounds, and the helpers read at the offsets it
 * passes without checking again. Numbers are converted from little-endian as they are read.
 */
#include "engine/audio/WavChunks.h"

#include "engine/system/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kTagBytes = 4;
constexpr std::size_t kChunkHeaderBytes = 8;

bool tagAt(std::span<const std::uint8_t> image, std::size_t offset, const char* tag) {
    return std::memcmp(image.data() + offset, tag, kTagBytes) == 0;
}

// Copies because the byte scan can leave a value at an unaligned offset.
template <typename T> T readAt(std::span<const std::uint8_t> image, std::size_t offset) {
    T value;
    std::memcpy(&value, image.data() + offset, sizeof value);
    return fromLittleEndian(value);
}

WaveFormat readFormat(std::span<const std::uint8_t> image, std::size_t at) {
    WaveFormat f;
    f.formatTag = readAt<std::uint16_t>(image, at + offsetof(WaveFormat, formatTag));
    f.channels = readAt<std::uint16_t>(image, at + offsetof(WaveFormat, channels));
    f.samplesPerSecond = readAt<std::uint32_t>(image, at + offsetof(WaveFormat, samplesPerSecond));
    f.averageBytesPerSecond =
        readAt<std::uint32_t>(image, at + offsetof(WaveFormat, averageBytesPerSecond));
    f.blockAlign = readAt<std::uint16_t>(image, at + offsetof(WaveFormat, blockAlign));
    f.bitsPerSample = readAt<std::uint16_t>(image, at + offsetof(WaveFormat, bitsPerSample));
    return f;
}

} // namespace

WavChunks findWavChunks(std::span<const std::uint8_t> image) {
    WavChunks found;
    bool formatSeen = false;
    const std::size_t size = image.size();
    // At least 6 bytes remain at each i, enough for a tag. Adding to i, not subtracting from size,
    // keeps images under 5 bytes from wrapping.
    for (std::size_t i = 0; i + 5 < size; ++i) {
        if (!formatSeen && tagAt(image, i, "fmt ")) {
            formatSeen = true;
            // A record cut off by the end of the file counts as no record.
            if (i + kChunkHeaderBytes + sizeof(WaveFormat) <= size) {
                found.format = readFormat(image, i + kChunkHeaderBytes);
            }
        }
        if (tagAt(image, i, "data")) {
            // A tag at 44 in a 50-byte image gives offset 50, not 52, and the length stays 0.
            found.dataOffset = std::min(i + kChunkHeaderBytes, size);
            if (i + kChunkHeaderBytes <= size) {
                // Read as signed, so a stored 0xFFFFFFFF becomes -1 and passes through the minimum
                // as no usable data. A stored 1000 with 600 bytes present gives 600.
                const auto stored = static_cast<std::int32_t>(readAt<std::uint32_t>(image, i + 4));
                const auto present = static_cast<std::int64_t>(size - found.dataOffset);
                found.dataBytes =
                    static_cast<std::int32_t>(std::min<std::int64_t>(stored, present));
            }
            break;
        }
    }
    return found;
}
