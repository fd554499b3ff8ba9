#pragma once
// A hash of the game's state as its rules see it, to tell when a replay departs from the game
// it recorded; docs/replays.md lists what it covers.
#include <cstdint>

std::uint64_t gameStateHash();
