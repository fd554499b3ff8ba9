#pragma once
// The game window and its OpenGL context on SDL. One window exists at a time.
#include <string>

namespace platform {

// The pixel format the window could be given: none, one with double buffering only, or one
// that also asked for a hardware-accelerated visual.
enum class PixelFormat { none, doubleBuffered, accelerated };

enum class WindowEvent { none, closeRequested, activated, deactivated, other };

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int refreshRate = 0;
    bool valid = false;
};

// Brings up SDL's video system with the settings the game relies on; true when it is up.
bool startVideo();

// Creates the window, centred, with a caption (windowed) or without a frame (full screen).
// Returns false when no window could be made; `format` tells which pixel format it has.
bool createGameWindow(const char* title, int width, int height, int depth, bool fullScreen,
                      PixelFormat& format);
void destroyGameWindow();
bool gameWindowExists();
void setWindowCaption(const char* text);
void showWindow();
void minimizeWindow();
bool windowHasFocus();

bool createGLContext();
bool makeGLContextCurrent();
void deleteGLContext();
void swapBuffers();
// Whether the driver lets us choose the swap interval (vertical sync).
bool swapControlAvailable();
void setSwapInterval(int interval);

// Takes at most one pending event. `waitEvent` blocks up to timeoutMs for one.
WindowEvent pollEvent();
// Queues a quit event, so that a wait for the next event ends.
void postQuit();
WindowEvent waitEvent(int timeoutMs);

// Display modes: the one in force now, a real full-screen mode change for the window
// (the closest mode to the request), and the way back to the desktop's own mode.
DisplayMode currentDisplayMode();
bool enterFullScreenMode(int width, int height, int depth, int refreshRate);
void leaveFullScreenMode();
// Gives the window back its frame and caption and centres it with the given client size.
void placeWindowed(int width, int height);

} // namespace platform
