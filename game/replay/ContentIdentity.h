#pragma once
// Everything of the data folder that a game's rules read, as one number: a replay plays the
// same game only on the content it was recorded on. docs/replays.md lists what it covers.
#include <cstdint>

// The identity for the level list of `scene` and `difficulty`, with the sound bank as it is
// loaded now.
std::uint64_t contentIdentity(int scene, int difficulty);
