#include "engine/input/KControls.h"

#include "engine/input/KeyTable.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/video/ScaledFrame.h"

#include <array>

namespace {

constexpr int kJoystickCount = 256;
constexpr std::uint32_t kAxisLow = 10;
constexpr std::uint32_t kAxisHigh = 65500;

struct ControlsState {
    std::array<bool, kJoystickCount> joystickCaptured = {};
    // Asked for but absent at the time: captured as soon as a pad is plugged in.
    std::array<bool, kJoystickCount> joystickAwaited = {};
};

ControlsState& controls() {
    static ControlsState instance;
    return instance;
}

constexpr std::uint8_t kEnterIndex = 7;

// The key or its twin on the other side of the keyboard.
bool physicalKeyHeld(platform::KeyCode code) {
    const platform::KeyCode twin = twinKey(code);
    return platform::keyHeld(code) || (twin != code && platform::keyHeld(twin));
}

bool captured(int n) {
    if (n < 0 || n >= kJoystickCount) return false;
    auto& c = controls();
    if (!c.joystickCaptured[n] && c.joystickAwaited[n] && platform::openJoystick(n)) {
        c.joystickCaptured[n] = true;
        c.joystickAwaited[n] = false;
    }
    return c.joystickCaptured[n];
}

// The position of a captured joystick; an uncaptured one is not read.
bool joystickPosition(int n, platform::JoystickPosition& position) {
    return captured(n) && platform::readJoystick(n, position);
}

} // namespace

void KControls::init() {
    platform::bindInput({platform::windowToFrame, platform::frameToWindow});
}

bool KControls::isKeyDown(std::uint8_t keyIndex) {
    if (keyIndex >= kKeyTable.size()) return false;
    if (keyIndex == kEnterIndex && physicalKeyHeld(keycodes::kLeftAlt)) return false;
    return physicalKeyHeld(kKeyTable[keyIndex].code);
}

void KControls::waitKeyRelease(std::uint8_t keyIndex) {
    while (isKeyDown(keyIndex)) {
    }
}

int KControls::getMouseX() {
    int x = 0, y = 0;
    platform::mousePosition(x, y);
    return x;
}

int KControls::getMouseY() {
    int x = 0, y = 0;
    platform::mousePosition(x, y);
    return y;
}

void KControls::setMousePosition(int x, int y) {
    platform::warpMouse(x, y);
}

bool KControls::isMouseDown() {
    return platform::leftMouseButtonHeld();
}

void KControls::showMouse() {
    platform::showPointer(true);
}

void KControls::hideMouse() {
    platform::showPointer(false);
}

bool KControls::captureJoystick(int n) {
    if (n < 0 || n >= kJoystickCount) return false;
    releaseJoystick(n);
    controls().joystickCaptured[n] = platform::openJoystick(n);
    controls().joystickAwaited[n] = !controls().joystickCaptured[n];
    return controls().joystickCaptured[n];
}

void KControls::releaseJoystick(int n) {
    if (n < 0 || n >= kJoystickCount) return;
    if (controls().joystickCaptured[n]) platform::closeJoystick(n);
    controls().joystickCaptured[n] = false;
    controls().joystickAwaited[n] = false;
}

bool KControls::isJoyLeft(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.x <= kAxisLow;
}

bool KControls::isJoyRight(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.x > kAxisHigh;
}

bool KControls::isJoyUp(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.y <= kAxisLow;
}

bool KControls::isJoyDown(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.y > kAxisHigh;
}

bool KControls::isJoyButtonDown(int n, std::uint32_t mask) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && (p.buttons & mask) != 0;
}
