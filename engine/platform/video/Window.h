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

// Creates the window, centred, resizable with a caption (windowed; at the whole multiple of
// width x height that setWindowMultiple chooses) or without a frame (full screen, at width x
// height).
// Returns false when no window could be made; `format` tells which pixel format it has.
bool createGameWindow(const char* title, int width, int height, int depth, bool fullScreen,
                      PixelFormat& format);
void destroyGameWindow();
// The windowed size's whole multiple of the frame from now on, or the largest smaller one
// that fits the desktop (said once on the terminal); 0 (the default) takes the largest that
// fits the desktop comfortably.
void setWindowMultiple(int multiple);
bool gameWindowExists();
void setWindowCaption(const char* text);
void showWindow();
void minimizeWindow();
bool windowHasFocus();

bool createGLContext();
bool makeGLContextCurrent();
// True while the window has an OpenGL context.
bool glContextExists();
void deleteGLContext();
void swapBuffers();
// Whether the driver lets us choose the swap interval (vertical sync).
bool swapControlAvailable();
void setSwapInterval(int interval);
// The refresh rate of the display the window is on, in Hz; 0 when it does not say.
int displayRefreshRate();

// Takes at most one pending event. `waitEvent` blocks up to timeoutMs for one.
WindowEvent pollEvent();
// True once after each Alt+Enter pressed in the game window: the player asks to switch
// between window and full screen.
bool takeFullScreenToggle();
// Queues a quit event, so that a wait for the next event ends.
void postQuit();
WindowEvent waitEvent(int timeoutMs);

// Display modes: the one in force now, a real full-screen mode change for the window (refused
// unless the screen has a mode of exactly width x height), full screen at the desktop's own
// resolution (where no window manager carries it out, the window is laid over the whole
// display here), and the way back to the desktop's own mode.
DisplayMode currentDisplayMode();
bool enterFullScreenMode(int width, int height, int depth, int refreshRate);
bool enterDesktopFullScreen();
void leaveFullScreenMode();
// The window's size in window points and its drawing surface's in pixels, as the display
// server has them (which need not be what was asked for: full screen without a window
// manager leaves the window as it was); resizing it (tests) centres it again and shows the
// frame scaled at once.
void windowSize(int& width, int& height);
void drawableSize(int& width, int& height);
void resizeWindow(int width, int height);
// Gives the window back its frame and caption and centres it, sized as createGameWindow
// sizes it for a frame of width x height.
void placeWindowed(int width, int height);

} // namespace platform
