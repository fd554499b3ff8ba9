#pragma once
#include "engine/input/InputFrame.h"

#include <cstdint>

// The engine's input module: live, unbuffered queries of the keyboard, the mouse and the
// joysticks. Keys are named by the engine's key index 0..92 (KeyTable.h).
class KControls {
public:
    // Binds the module to the game window; the display calls it when it creates the window.
    static void init();
    // True while the key is held. Either Shift answers for 5 and 6, either Ctrl for 8 and 9.
    // Enter held with Alt belongs to the display (full screen) and answers false.
    static bool isKeyDown(std::uint8_t keyIndex);
    // Returns once the key is not held; spins without handling window messages.
    static void waitKeyRelease(std::uint8_t keyIndex);

    // Pointer position in screen pixels (the game's 800 x 600 frame, however the window shows
    // it); over the bars beside the frame or outside the window, negative or beyond it.
    static int getMouseX();
    static int getMouseY();
    static void setMousePosition(int x, int y);
    // True while the left button is held.
    static bool isMouseDown();
    static void showMouse();
    static void hideMouse();

    // Joystick n (0..255). Capturing releases it first; the result is whether it is captured.
    // A pad asked for while none is plugged in is captured when one arrives, and a captured
    // pad pulled out comes back when it (or another) is plugged in again.
    static bool captureJoystick(int n);
    static void releaseJoystick(int n);
    // The stick counts only at its extremes (0..65535: at most 10 or above 65500).
    static bool isJoyLeft(int n);
    static bool isJoyRight(int n);
    static bool isJoyUp(int n);
    static bool isJoyDown(int n);
    // True when any button whose bit is set in mask is held; button 1 is bit 0.
    static bool isJoyButtonDown(int n, std::uint32_t mask);

    // With a tape, every query of a moment answers from one frame: the tape's, or the
    // devices' read at the moment's first query, which the tape is then handed. Without one
    // (the default) each query reads the devices. Joysticks other than 0 are always live.
    // Changing the tape ends a moment that has read something.
    static void setTape(InputTape* tape);
    // The display ends a moment at every flip and at every message pump between flips.
    static void endMoment(bool atFlip);
    // Whether a tape is set that plays a recording back.
    static bool isPlayingBack();
    // The devices as they are, whatever the tape.
    static InputFrame readDevices();
};
