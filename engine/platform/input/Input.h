#pragma once
// Live keyboard, mouse and joystick state on SDL. Every query reads the state at the moment
// of the call; no input events are queued for the game.
#include <cstdint>

namespace platform {

// A physical key, numbered as a USB keyboard usage (the numbering SDL's scancodes follow).
using KeyCode = std::uint16_t;

struct JoystickPosition {
    std::uint32_t x = 0;       // 0 (left) .. 65535 (right)
    std::uint32_t y = 0;       // 0 (up) .. 65535 (down)
    std::uint32_t buttons = 0; // button 1 is bit 0
};

// How window points become pixels of the game's frame and back. The frame belongs to the
// video side (platform::windowToFrame and frameToWindow); without a mapping, points stay as
// they are.
struct PointMapping {
    void (*toFrame)(int& x, int& y) = nullptr;
    void (*toWindow)(int& x, int& y) = nullptr;
};

// Binds input to the window whose OpenGL context is current, its points mapped through
// `mapping`; without a window the mouse is read in screen pixels. Key, button and joystick
// events are switched off: nothing reads them.
void bindInput(PointMapping mapping);
bool keyHeld(KeyCode key);
// The same for `count` keys at once, with one look at the devices for all of them.
void keysHeld(const KeyCode* keys, int count, bool* held);
// Pointer position in pixels of the game's frame, however the window shows it scaled; outside
// the frame (in the bars, or outside the window), negative or beyond the frame's size.
void mousePosition(int& x, int& y);
// Moves the pointer to the window point that shows frame pixel (x, y).
void warpMouse(int x, int y);
bool leftMouseButtonHeld();
void showPointer(bool visible);
bool pointerVisible();

// Joystick n (0..255): opened for the game, closed again, and read. A pad with a known
// game-controller mapping reports its left stick or d-pad as the axes and A, B, X, Y,
// left and right shoulder, Back, Start and the two stick clicks as buttons 1 to 10. Reading
// an opened joystick that was pulled out opens whatever device is number n now.
bool openJoystick(int n);
void closeJoystick(int n);
bool readJoystick(int n, JoystickPosition& position);

} // namespace platform
