#pragma once
// The worst case the pools allow: a level of the benchmark's own, every alien in formation
// and kept alive, every effects pool refilled each frame. Its level is compiled by the level
// tool's parser, which only the native benchmark links.
#include "benchmarks/frame/Scenes.h"

Scene worstScene(const BenchFolder& folder);
