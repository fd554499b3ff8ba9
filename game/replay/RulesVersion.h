#pragma once
// The version of the game's rules, which a replay carries and a program asks of every replay
// it plays: the same inputs on the same content give the same game only under the same rules.
// docs/replays.md says when it must change.
#include <cstdint>

inline constexpr std::uint16_t kRulesVersion = 2;
