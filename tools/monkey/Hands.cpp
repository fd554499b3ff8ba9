#include "tools/monkey/Hands.h"

#include <algorithm>
#include <array>

namespace {

// USB usages (SDL scancodes): what the game reads, and a few keys it does not.
constexpr std::array<std::uint16_t, 26> kKeys = {
    79,  80,  81,  82,  // arrows
    40,  41,  44,       // Return, Escape, Space
    29,  27,  5,        // Z, X, B
    19,  9,   23,       // P, F, T
    15,  17,            // L, N
    224, 225, 226, 228, // left Ctrl, left Shift, left Alt, right Ctrl
    87,  86,  43,       // keypad plus and minus, Tab
    4,   22,  30,  58}; // A, S, 1, F1
constexpr int kMouseButton = static_cast<int>(kKeys.size());
constexpr int kJoyButtonFirst = kMouseButton + 1;
constexpr int kJoyButtons = 4;
constexpr int kWhatCount = kJoyButtonFirst + kJoyButtons;

} // namespace

void Hands::frame(platform::seams::ScriptedInput& input, double eagerness) {
    for (Press& held : held_) held.framesLeft -= 1;
    std::erase_if(held_, [](const Press& held) { return held.framesLeft <= 0; });
    // Still hands only let go.
    if (eagerness > 0) {
        if (std::bernoulli_distribution(eagerness)(random_)) press(input);
        if (between(0, 30) == 0) moveMouse(input);
        if (input.joystickPresent && between(0, 20) == 0) moveStick(input);
    }
    apply(input);
}

void Hands::letGo(platform::seams::ScriptedInput& input) {
    held_.clear();
    input.keysHeld.clear();
    input.mouseButton = false;
    input.joystickButtons = 0;
    input.joystickX = input.joystickY = 32768;
}

void Hands::press(platform::seams::ScriptedInput& input) {
    Press next;
    next.what = between(0, kWhatCount - 1);
    if (next.what >= kJoyButtonFirst && !input.joystickPresent) next.what = kMouseButton;
    // Mostly taps, some holds.
    next.framesLeft = between(0, 3) == 0 ? between(10, 150) : between(1, 4);
    held_.push_back(next);
}

void Hands::apply(platform::seams::ScriptedInput& input) const {
    input.keysHeld.clear();
    input.mouseButton = false;
    input.joystickButtons = 0;
    for (const Press& held : held_) {
        if (held.what < kMouseButton) {
            input.keysHeld.push_back(kKeys[static_cast<std::size_t>(held.what)]);
        } else if (held.what == kMouseButton) {
            input.mouseButton = true;
        } else {
            input.joystickButtons |= 1u << (held.what - kJoyButtonFirst);
        }
    }
}

void Hands::moveMouse(platform::seams::ScriptedInput& input) {
    // Now and then off the frame's edges, where the system pointer shows instead.
    if (between(0, 9) == 0) {
        input.mouseX = between(-50, 850);
        input.mouseY = between(-50, 650);
        return;
    }
    input.mouseX = std::clamp(input.mouseX + between(-60, 60), 0, 799);
    input.mouseY = std::clamp(input.mouseY + between(-60, 60), 0, 599);
}

void Hands::moveStick(platform::seams::ScriptedInput& input) {
    constexpr std::array<std::uint32_t, 5> positions = {0, 16000, 32768, 49000, 65535};
    input.joystickX = positions[static_cast<std::size_t>(between(0, 4))];
    input.joystickY = positions[static_cast<std::size_t>(between(0, 4))];
}
