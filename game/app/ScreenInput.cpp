/*
 * Answers the screens' input questions from KControls and draws the game's mouse pointer. The
 * tests build on each other, from the gamepad setting through the pad's fire buttons to the
 * confirm inputs, and tell what is held now, so a caller that wants a single press has to compare
 * frames, for instance with PressDetector.
 */
#include "game/app/ScreenInput.h"

#include "engine/display/KDisplay.h"
#include "engine/input/KControls.h"
#include "engine/platform/system/Clock.h"
#include "game/app/AppState.h"

namespace {

// The pointer counts as on the screen up to and including these coordinates.
constexpr int kPointerRight = 800;
constexpr int kPointerBottom = 600;

} // namespace

bool gamepadEnabled() {
    // Any value but 1 counts as off.
    return theApp.settings.gamepad == 1;
}

bool isPadFireHeld() {
    return gamepadEnabled() &&
           (KControls::isJoyButtonDown(0, 1) || KControls::isJoyButtonDown(0, 2));
}

bool isConfirmKeyHeld() {
    return KControls::isKeyDown(keys::kSpace) || KControls::isKeyDown(keys::kReturn) ||
           KControls::isKeyDown(keys::kZ) || KControls::isKeyDown(keys::kLeftCtrl) ||
           isPadFireHeld();
}

bool isConfirmHeld() {
    return isConfirmKeyHeld() || KControls::isMouseDown();
}

bool isBackHeld() {
    return KControls::isKeyDown(keys::kEscape) ||
           (gamepadEnabled() && KControls::isJoyButtonDown(0, pad::kBack));
}

bool isAnythingHeld() {
    const InputFrame devices = KControls::readDevices();
    // A pad button counts here even when the gamepad setting is off.
    bool held = devices.mouseButton || (devices.joystick && devices.joystickButtons != 0);
    for (int i = 0; i < InputFrame::kKeyCount; ++i) held = held || devices.key(i);
    return held;
}

void waitWhile(const std::function<bool()>& held) {
    while (held()) {
        theDisplay->pumpMessage();
        // A quit ends the wait with the input possibly still held, so the caller has to ask
        // isQuitRequested itself.
        if (theDisplay->isQuitRequested()) return;
        // A wait for a person, not for the processor; a replay's waits go by at once.
        if (!KControls::isPlayingBack()) platform::sleepMilliseconds(1);
    }
}

void drawPointer() {
    drawPointerAt(static_cast<std::int16_t>(KControls::getMouseX()),
                  static_cast<std::int16_t>(KControls::getMouseY()));
}

void drawPointerAt(std::int16_t x, std::int16_t y) {
    KGraphic* pointer = theApp.pointerPicture.get();
    // Without a picture the system pointer is left as it was, neither shown nor hidden.
    if (!pointer) return;
    if (x < 0 || y < 0 || x > kPointerRight || y > kPointerBottom) {
        KControls::showMouse();
        return;
    }
    KControls::hideMouse();
    pointer->blit(0, 0, pointer->getWidth(), pointer->getHeight(), x, y);
}
