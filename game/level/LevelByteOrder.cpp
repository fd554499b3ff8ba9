/*
 * Converts level and path records between little-endian and host order in place, using tables of
 * field offsets. On a little-endian host the values stay as they are; on a big-endian one a second
 * pass would undo the first, so a loaded record must go through once.
 */
#include "game/level/LevelByteOrder.h"

#include "engine/system/ByteOrder.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// Tied to the record layout: a field moved or added there needs its offset changed here.
constexpr std::array<std::size_t, 6> kLevelWordOffsets{0, 264, 268, 272, 276, 280};
constexpr std::array<std::size_t, 8> kLayerWordOffsets{0, 4, 272, 276, 280, 284, 6688, 7420};
// The int32 and float32 fields of an alien record; the run-time words at 192 and 196 are not
// read from the file.
constexpr std::array<std::size_t, 44> kAlienWordOffsets{
    0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,  48,  52,  56,
    60,  64,  68,  72,  76,  84,  88,  92,  96,  100, 104, 108, 112, 120, 124,
    128, 132, 136, 140, 148, 152, 156, 160, 164, 168, 172, 176, 180, 184};

// Copies through memcpy, so alignment does not matter. Floats pass as plain 32-bit words and are
// not loaded as numbers while their bytes are still swapped.
template <typename T> void convertAt(void* base, std::size_t offset) {
    auto* bytes = static_cast<unsigned char*>(base) + offset;
    T value;
    std::memcpy(&value, bytes, sizeof value);
    value = fromLittleEndian(value);
    std::memcpy(bytes, &value, sizeof value);
}

void convertWords(void* base, const auto& offsets) {
    for (const std::size_t offset : offsets) convertAt<std::uint32_t>(base, offset);
}

void convertDouble(double& value) {
    std::uint32_t halves[2];
    std::memcpy(halves, &value, sizeof value);
    halves[0] = fromLittleEndian(halves[0]);
    halves[1] = fromLittleEndian(halves[1]);
    // Swapping the bytes within each half is not enough on a big-endian host, where the two halves
    // also stand the other way round.
    if constexpr (std::endian::native == std::endian::big) std::swap(halves[0], halves[1]);
    std::memcpy(&value, halves, sizeof value);
}

void convertSegments(LevelLayer& layer) {
    for (PathSegment& s : layer.segments) {
        for (double* v : {&s.p0x, &s.p0y, &s.p1x, &s.p1y, &s.p3x, &s.p3y, &s.p2x, &s.p2y}) {
            convertDouble(*v);
        }
    }
}

} // namespace

void convertPathByteOrder(LevelLayer& path) {
    convertWords(&path, kLayerWordOffsets);
    convertSegments(path);
}

void convertLevelByteOrder(LevelFileRecord& level) {
    convertWords(&level, kLevelWordOffsets);
    // A 16-bit field, so it cannot go through the word table.
    convertAt<std::uint16_t>(&level, offsetof(LevelFileRecord, layerCount));
    for (LevelLayer& layer : level.layers) {
        convertPathByteOrder(layer);
        for (AlienRecord& alien : layer.aliens) convertWords(&alien, kAlienWordOffsets);
    }
}
