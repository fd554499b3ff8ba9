#pragma once
// Value noise that repeats every `period` units in x and y, for seamless tiles.
#include <cstdint>

// Smooth noise in [0, 1] on a lattice of `period` cells per repeat.
double tileNoise(double x, double y, int period, std::uint32_t seed);
// Sum of octaves, each twice as fine and half as strong; still in [0, 1] and still repeating
// every `period` cells of the first octave.
double tileFbm(double x, double y, int period, int octaves, std::uint32_t seed);
