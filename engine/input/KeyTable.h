#pragma once
// The engine's key indices and the physical keys they name, as USB keyboard usages.
#include "engine/platform/input/Input.h"

#include <array>
#include <cstdint>

struct KeyTableEntry {
    std::uint8_t index;
    platform::KeyCode code;
};

namespace keycodes {
inline constexpr platform::KeyCode kLeftShift = 225;
inline constexpr platform::KeyCode kRightShift = 229;
inline constexpr platform::KeyCode kLeftCtrl = 224;
inline constexpr platform::KeyCode kRightCtrl = 228;
inline constexpr platform::KeyCode kLeftAlt = 226;
inline constexpr platform::KeyCode kRightAlt = 230;
} // namespace keycodes

inline constexpr std::size_t kKeyCount = 93;

// Entry i names key index i.
inline constexpr std::array<KeyTableEntry, kKeyCount> kKeyTable = {{
    {0, 80}, // Left arrow
    {1, 82}, // Up arrow
    {2, 81}, // Down arrow
    {3, 79}, // Right arrow
    {4, 44}, // Space
    {5, keycodes::kLeftShift},
    {6, keycodes::kRightShift},
    {7, 40}, // Enter
    {8, keycodes::kRightCtrl},
    {9, keycodes::kLeftCtrl},
    {10, 58}, // F1 .. F12
    {11, 59},
    {12, 60},
    {13, 61},
    {14, 62},
    {15, 63},
    {16, 64},
    {17, 65},
    {18, 66},
    {19, 67},
    {20, 68},
    {21, 69},
    {22, 42}, // Backspace
    {23, 43}, // Tab
    {24, 41}, // Escape
    {25, 4},  // A .. Z
    {26, 5},
    {27, 6},
    {28, 7},
    {29, 8},
    {30, 9},
    {31, 10},
    {32, 11},
    {33, 12},
    {34, 13},
    {35, 14},
    {36, 15},
    {37, 16},
    {38, 17},
    {39, 18},
    {40, 19},
    {41, 20},
    {42, 21},
    {43, 22},
    {44, 23},
    {45, 24},
    {46, 25},
    {47, 26},
    {48, 27},
    {49, 28},
    {50, 29},
    {51, 39}, // 0 .. 9 of the main keyboard
    {52, 30},
    {53, 31},
    {54, 32},
    {55, 33},
    {56, 34},
    {57, 35},
    {58, 36},
    {59, 37},
    {60, 38},
    {61, 98}, // keypad 0 .. 9
    {62, 89},
    {63, 90},
    {64, 91},
    {65, 92},
    {66, 93},
    {67, 94},
    {68, 95},
    {69, 96},
    {70, 97},
    {71, 85}, // keypad multiply, add, subtract, decimal point, divide
    {72, 87},
    {73, 86},
    {74, 99},
    {75, 84},
    {76, 93}, // Clear: the keypad 5 key, whatever the Num Lock state
    {77, keycodes::kLeftAlt},
    {78, 227}, // left and right Windows keys
    {79, 231},
    {80, 83}, // Num Lock
    {81, 71}, // Scroll Lock
    {82, 51}, // ; = , - . / ` [ \ ] '
    {83, 46},
    {84, 54},
    {85, 45},
    {86, 55},
    {87, 56},
    {88, 53},
    {89, 47},
    {90, 49},
    {91, 48},
    {92, 52},
}};

// Shift, Ctrl and Alt answer for their twin on the other side, as a generic key would.
constexpr platform::KeyCode twinKey(platform::KeyCode code) {
    switch (code) {
    case keycodes::kLeftShift:
        return keycodes::kRightShift;
    case keycodes::kRightShift:
        return keycodes::kLeftShift;
    case keycodes::kLeftCtrl:
        return keycodes::kRightCtrl;
    case keycodes::kRightCtrl:
        return keycodes::kLeftCtrl;
    case keycodes::kLeftAlt:
        return keycodes::kRightAlt;
    case keycodes::kRightAlt:
        return keycodes::kLeftAlt;
    default:
        return code;
    }
}

static_assert([] {
    for (std::size_t i = 0; i < kKeyTable.size(); ++i) {
        if (kKeyTable[i].index != i) return false;
    }
    return true;
}());
