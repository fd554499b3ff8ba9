#pragma once
// The names a player gives keys by (in the settings file and the player's guide), one per
// key index. Letters and digits are themselves; the rest are written without blanks.
#include "engine/input/KeyTable.h"

#include <array>
#include <optional>
#include <string_view>

// clang-format off
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Left", "Up", "Down", "Right", "Space", "Shift", "RightShift", "Enter", "RightCtrl", "Ctrl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Backspace", "Tab", "Escape",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadMultiply", "KeypadPlus", "KeypadMinus", "KeypadPeriod", "KeypadDivide",
    "Clear", "Alt", "LeftWindows", "RightWindows", "NumLock", "ScrollLock",
    "Semicolon", "Equals", "Comma", "Minus", "Period", "Slash", "Backquote",
    "LeftBracket", "Backslash", "RightBracket", "Quote"};
// clang-format on

constexpr char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A pad's buttons by the names of a game controller's, in the order of their bits (bit 0 first).
inline constexpr std::array<std::string_view, 10> kPadButtonNames = {
    "A",    "B",     "X",         "Y",         "LeftShoulder", "RightShoulder",
    "Back", "Start", "LeftStick", "RightStick"};

template <std::size_t N>
constexpr std::optional<std::uint8_t> indexByName(const std::array<std::string_view, N>& names,
                                                  std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string_view known = names[index];
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same = lowerCase(known[i]) == lowerCase(name[i]);
        }
        if (same) return static_cast<std::uint8_t>(index);
    }
    return std::nullopt;
}

// The key index a name stands for, in any letter case; nothing for a name not in the table.
constexpr std::optional<std::uint8_t> keyIndexByName(std::string_view name) {
    return indexByName(kKeyNames, name);
}
// The bit number of a pad button's name, in any letter case.
constexpr std::optional<std::uint8_t> padButtonByName(std::string_view name) {
    return indexByName(kPadButtonNames, name);
}

static_assert(keyIndexByName("space") == 4 && keyIndexByName("Z") == 50 &&
              keyIndexByName("Keypad9") == 70 && keyIndexByName("Quote") == 92 &&
              !keyIndexByName("Spacebar") && padButtonByName("y") == 3);
