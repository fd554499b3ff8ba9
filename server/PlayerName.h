#pragma once
// The name a player sends with a replay: their own choice, shown on the boards as text.
#include <string>

inline constexpr std::size_t kMaxNameBytes = 32;

// The name with spaces trimmed at both ends, or empty (with `error` saying why) when it is
// empty, longer than kMaxNameBytes, not UTF-8, or holds control characters.
std::string checkPlayerName(const std::string& name, std::string& error);
