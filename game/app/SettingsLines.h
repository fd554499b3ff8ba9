#pragma once
// The lines of a settings text that a reading did not use, each with the reason, so that a
// player who wrote `fire = A` or put an entry under another section hears of it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SettingName {
    std::string_view section;
    std::string_view key;
    int usedLine = 0; // where the reading found its value; 0 when it found none
};

struct UnusedLine {
    int line = 0; // from 1
    std::string text;
    std::string why;
};

// Blank lines and comments (# or ;) are never named; neither are the lines `names` used.
std::vector<UnusedLine> unusedSettingLines(std::string_view text,
                                           std::span<const SettingName> names);
// The section the line (from 1) lies in: the name of the last [header] above it.
std::string_view settingSectionAt(std::string_view text, int line);
