#pragma once
// Which level list a replay was recorded on: a hash of its levels.ini and, in order, of every
// level file it names, as the data folder holds them now.
#include <cstdint>

std::uint64_t levelListIdentity(int scene, int difficulty);
