/*
 * Turns held keys and pad inputs into single commands. Each read() takes the devices afresh, tests
 * every row of one binding table and compares the result, one bit per row, with the bits of the
 * read before, so a command comes once per press. The mouse button is handled the same way, but
 * only as clicked(); what a click means is left to the caller.
 */
#include "game/app/WatchControls.h"

#include "engine/input/KControls.h"
#include "engine/input/KeyNames.h"
#include "game/app/ScreenInput.h"

#include <array>

namespace {

// A quarter and three quarters of the 16-bit range: a stick must be pushed halfway from the centre
// to count.
constexpr std::uint16_t kAxisLow = 16384;
constexpr std::uint16_t kAxisHigh = 49152;

struct Binding {
    WatchCommand command;
    std::uint8_t keyA;
    std::uint8_t keyB;
    std::uint32_t padButtons;
    // 1 left, 2 right, 3 up, 4 down; 0 none.
    int padDirection;
};

// Used in the constexpr table below, so a name that keyIndexByName does not know stops the build.
constexpr std::uint8_t key(std::string_view name) {
    return *keyIndexByName(name);
}

// Order is priority when several are pressed at once. The row's index is its bit in heldBefore_,
// so the table can hold 32 rows at most. A command with one key names it twice.
constexpr std::array kBindings{
    Binding{WatchCommand::back, keys::kEscape, keys::kEscape, 1u << 6 | 1u << 1, 0},
    Binding{WatchCommand::pause, keys::kSpace, key("P"), 1u << 0, 0},
    Binding{WatchCommand::faster, keys::kUp, keys::kUp, 0, 3},
    Binding{WatchCommand::slower, keys::kDown, keys::kDown, 0, 4},
    Binding{WatchCommand::backTen, keys::kLeft, keys::kLeft, 0, 1},
    Binding{WatchCommand::forwardTen, keys::kRight, keys::kRight, 0, 2},
    Binding{WatchCommand::previousLevel, key("Comma"), key("Comma"), 1u << 4, 0},
    Binding{WatchCommand::nextLevel, key("Period"), key("Period"), 1u << 5, 0},
    Binding{WatchCommand::takeOver, keys::kReturn, keys::kReturn, 1u << 3, 0},
};

bool padPointsTo(const InputFrame& d, int direction) {
    if (!d.joystick) return false;
    switch (direction) {
    case 1:
        return d.joystickX < kAxisLow;
    case 2:
        return d.joystickX > kAxisHigh;
    case 3:
        return d.joystickY < kAxisLow;
    case 4:
        return d.joystickY > kAxisHigh;
    default:
        return false;
    }
}

bool held(const InputFrame& d, const Binding& b) {
    // The pad counts whenever one is read, whatever setting the replay was recorded with.
    const bool pad =
        d.joystick && ((d.joystickButtons & b.padButtons) != 0 || padPointsTo(d, b.padDirection));
    return d.key(b.keyA) || d.key(b.keyB) || pad;
}

} // namespace

WatchCommand WatchControls::read() {
    devices_ = KControls::readDevices();
    clicked_ = devices_.mouseButton && !buttonBefore_;
    buttonBefore_ = devices_.mouseButton;
    WatchCommand pressed = WatchCommand::none;
    std::uint32_t heldNow = 0;
    for (std::size_t i = 0; i < kBindings.size(); ++i) {
        if (!held(devices_, kBindings[i])) continue;
        heldNow |= 1u << i;
        // Only a bit going from 0 to 1 is a press. A second command pressed on the same read is
        // not reported, yet its bit is kept, so it must be let go and pressed again.
        if ((heldBefore_ >> i & 1) == 0 && pressed == WatchCommand::none) {
            pressed = kBindings[i].command;
        }
    }
    heldBefore_ = heldNow;
    return pressed;
}
