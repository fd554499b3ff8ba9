#pragma once
// FNV-1a, 64 bits: the hash of replay identities and of the content a replay was played on.
#include <cstdint>
#include <span>

inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ULL;

inline std::uint64_t fnv1a(std::uint64_t hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ULL;
    return hash;
}

// A number as 8 bytes, little-endian.
inline std::uint64_t fnv1a(std::uint64_t hash, std::uint64_t number) {
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return fnv1a(hash, bytes);
}
