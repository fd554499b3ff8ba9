#pragma once
// The game's own random numbers: PCG32 (a permuted 64-bit linear congruential generator)
// with its top 31 bits, so that a seed gives the same game on every C library and compiler.
#include <cstdint>

// The largest number gameRandom() gives; the smallest is 0.
inline constexpr int kGameRandomMax = 0x7FFFFFFF;

// 0..kGameRandomMax.
int gameRandom();
void seedGameRandom(std::uint32_t seed);
// The generator's whole state, for the game-state hash of replays.
std::uint64_t gameRandomState();
