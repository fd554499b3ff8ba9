#pragma once
// The weekly challenge: the score server names one seed a week, and every level of a game
// started as that challenge takes its seed from it, so that every player meets the same
// aliens. The verifier checks that a challenge replay's seeds follow it.
#include <cstdint>
#include <span>

// The seed of the level load numbered `levelIndex` (0 for the first, as a replay counts
// them) in the challenge of `seed`: integer arithmetic alone, the same on every machine.
constexpr std::uint32_t challengeLevelSeed(std::uint32_t seed, std::uint32_t levelIndex) {
    // A 32-bit finalizer over the seed and the golden-ratio step of the index: neighbouring
    // indexes and seeds give unrelated levels.
    std::uint32_t x = seed ^ (levelIndex + 1u) * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

// Whether a game's level seeds are those of the challenge of `seed`, in order.
constexpr bool followsChallenge(std::span<const std::uint32_t> levelSeeds, std::uint32_t seed) {
    for (std::uint32_t i = 0; i < levelSeeds.size(); ++i) {
        if (levelSeeds[i] != challengeLevelSeed(seed, i)) return false;
    }
    return true;
}
