#pragma once
// Numbers read from text the player or a command line gives.
#include <cstdlib>

// A whole decimal number within [low, high]; false for empty text, trailing characters or a
// number out of range.
inline bool readNumber(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}
