#pragma once
// Input tests and waits shared by the screens.
#include <cstdint>
#include <functional>

namespace keys {
inline constexpr std::uint8_t kLeft = 0;
inline constexpr std::uint8_t kUp = 1;
inline constexpr std::uint8_t kDown = 2;
inline constexpr std::uint8_t kRight = 3;
inline constexpr std::uint8_t kSpace = 4;
inline constexpr std::uint8_t kReturn = 7;
inline constexpr std::uint8_t kLeftCtrl = 9;
inline constexpr std::uint8_t kEscape = 24;
inline constexpr std::uint8_t kF = 30;
inline constexpr std::uint8_t kZ = 50;
} // namespace keys

// Pad buttons by their bit in the joystick's button mask.
namespace pad {
inline constexpr std::uint32_t kBack = 1u << 6;
inline constexpr std::uint32_t kStart = 1u << 7;
} // namespace pad

// Whether the player asked for joystick 0 in the start-up dialog.
bool gamepadEnabled();
// Joystick 0's buttons 1 and 2, when the gamepad is in use.
bool isPadFireHeld();
// Space, Return, Z, left Ctrl or the gamepad's fire buttons.
bool isConfirmKeyHeld();
// isConfirmKeyHeld or the left mouse button.
bool isConfirmHeld();
// Escape or the pad's Back button: the way back, or out.
bool isBackHeld();
// Any key, mouse button or pad button, read from the devices themselves even while a
// replay's input plays.
bool isAnythingHeld();
// Handles window messages until `held` answers false or a quit is requested, sleeping a
// millisecond a turn unless a replay plays back.
void waitWhile(const std::function<bool()>& held);
// Remembers whether an input was held in the previous frame, to see the frame it is pressed.
class PressDetector {
public:
    explicit PressDetector(bool heldBefore = false) : heldBefore_(heldBefore) {}
    bool pressed(bool heldNow) {
        const bool press = heldNow && !heldBefore_;
        heldBefore_ = heldNow;
        return press;
    }

private:
    bool heldBefore_ = false;
};
// A press, then again every few frames while it stays held, as a key repeats.
class RepeatingPress {
public:
    bool pressed(bool heldNow) {
        heldFrames_ = heldNow ? heldFrames_ + 1 : 0;
        return heldFrames_ == 1 ||
               (heldFrames_ > kDelayFrames && (heldFrames_ - kDelayFrames) % kEveryFrames == 0);
    }

private:
    static constexpr int kDelayFrames = 25;
    static constexpr int kEveryFrames = 3;
    int heldFrames_ = 0;
};
// The game's own mouse pointer; outside the screen area the system pointer is shown instead.
void drawPointer();
// The same at a pointer position of the caller's (a watcher's, read from the devices).
void drawPointerAt(std::int16_t x, std::int16_t y);
