#include "engine/platform/video/Window.h"

#include "engine/platform/TestSeams.h"
#include "engine/platform/video/GLProfile.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/platform/video/Presentation.h"
#include "engine/platform/video/Scaler.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace platform {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool swapControl = false;
    bool fullScreenToggle = false;
    int windowMultiple = 0; // 0: the largest that fits comfortably
    // Whether the terminal has heard that the multiple asked for does not fit.
    bool toldMultipleFits = false;
};

WindowState& state() {
    static WindowState instance;
    return instance;
}

// Without a desktop SDL falls back on drivers that show nothing; a window there would wait
// for a player who cannot see it. They still serve whoever asks for them by name.
bool onRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (!invisible || SDL_getenv("SDL_VIDEODRIVER")) return true;
    SDL_SetError("is DISPLAY or WAYLAND_DISPLAY set?");
    return false;
}

void requestPixelFormat(int depth, bool accelerated) {
    SDL_GL_ResetAttributes();
    const int bits = depth <= 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, depth <= 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    requestContextProfile();
    if (accelerated) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
}

WindowEvent translate(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return WindowEvent::closeRequested;
    if (event.type != SDL_WINDOWEVENT) return WindowEvent::other;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return WindowEvent::closeRequested;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return WindowEvent::activated;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return WindowEvent::deactivated;
    default:
        return WindowEvent::other;
    }
}

// The keyboard is polled, so key events would only wait behind the one-event pump: the game
// window's are dropped here, after Alt+Enter has been noted.
int SDLCALL takeKeyEvents(void*, SDL_Event* event) {
    auto& s = state();
    if (event->type != SDL_KEYDOWN || !s.window ||
        event->key.windowID != SDL_GetWindowID(s.window)) {
        return 1;
    }
    const SDL_Keysym& key = event->key.keysym;
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (key.mod & KMOD_ALT) && !event->key.repeat) s.fullScreenToggle = true;
    return 0;
}

// The window's size for a frame of width x height: the multiple asked for, or the largest
// smaller one whose window fits the desktop (said once on the terminal); without a multiple
// asked for, the largest that fits the desktop comfortably.
void windowedSize(int& width, int& height) {
    auto& s = state();
    SDL_Rect usable;
    const int display = s.window ? SDL_GetWindowDisplayIndex(s.window) : 0;
    const bool known = SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0;
    int multiple = 1;
    if (s.windowMultiple > 0) {
        multiple = known ? fittingMultiple(width, height, usable.w, usable.h, s.windowMultiple)
                         : s.windowMultiple;
        if (multiple < s.windowMultiple && !s.toldMultipleFits) {
            std::fprintf(stderr,
                         "Oru-Vek: a window of scale %d (%d x %d) does not fit the desktop "
                         "(%d x %d); it opens at scale %d (%d x %d)\n",
                         s.windowMultiple, width * s.windowMultiple, height * s.windowMultiple,
                         usable.w, usable.h, multiple, width * multiple, height * multiple);
            s.toldMultipleFits = true;
        }
    } else if (known) {
        multiple = comfortableMultiple(width, height, usable.w, usable.h);
    }
    width *= multiple;
    height *= multiple;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The window's X display and window, when SDL runs it on X.
bool x11Window(::Display*& display, ::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!state().window || !SDL_GetWindowWMInfo(state().window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}
#endif

// The size the X server has given the window. SDL takes the size it asked for as granted, but
// full screen is carried out by the window manager: without one the window keeps its size
// while SDL reports the desktop's. On X window points are pixels. False on other systems.
bool serverWindowSize(int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window window = 0;
    if (!x11Window(display, window)) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)width;
    (void)height;
    return false;
#endif
}

// Full screen without a window manager, which would otherwise carry it out: the window laid
// over the whole display and raised, as the X server does at once for a window that nobody
// manages. Nothing happens where a window manager runs or on other systems.
void fillDisplayUnmanaged() {
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window window = 0;
    if (!x11Window(display, window)) return;
    XWindowAttributes root;
    // A window manager is the one client that redirects the root's children.
    if (!XGetWindowAttributes(display, DefaultRootWindow(display), &root) ||
        (root.all_event_masks & SubstructureRedirectMask) != 0) {
        return;
    }
    SDL_Rect bounds;
    const int index = SDL_GetWindowDisplayIndex(state().window);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds) != 0) return;
    XMoveResizeWindow(display, window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, window);
    XSync(display, False);
#endif
}

} // namespace

void setWindowMultiple(int multiple) {
    state().windowMultiple = multiple;
    state().toldMultipleFits = false;
}

bool startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Our own quit signals and focus handling replace SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !onRealDisplay()) {
        std::fprintf(stderr, "Oru-Vek: no display to open a window on (%s)\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Motion events would pile up behind the one-event-per-frame pump; the mouse state
    // that input reads is kept up to date without them.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
    SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
    return true;
}

bool createGameWindow(const char* title, int width, int height, int depth, bool fullScreen,
                      PixelFormat& format) {
    format = PixelFormat::none;
    const auto fault = seams::windowFault();
    if (fault == seams::WindowFault::window || !startVideo()) return false;
    const Uint32 style =
        SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE);
    if (!fullScreen) windowedSize(width, height);
    auto& s = state();
    s.fullScreenToggle = false;
    SDL_SetEventFilter(takeKeyEvents, nullptr);
    if (fault != seams::WindowFault::pixelFormat) {
        for (const bool accelerated : {true, false}) {
            requestPixelFormat(depth, accelerated);
            s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, style | SDL_WINDOW_OPENGL);
            if (s.window) {
                format = accelerated ? PixelFormat::accelerated : PixelFormat::doubleBuffered;
                return true;
            }
        }
    }
    // No OpenGL visual at all: the window still opens so the player sees the failure.
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, style);
    return s.window != nullptr;
}

void destroyGameWindow() {
    auto& s = state();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetEventFilter(nullptr, nullptr);
}

bool gameWindowExists() {
    return state().window != nullptr;
}

void setWindowCaption(const char* text) {
    if (state().window) SDL_SetWindowTitle(state().window, text);
}

void showWindow() {
    if (!state().window) return;
    SDL_ShowWindow(state().window);
    SDL_RaiseWindow(state().window);
    SDL_PumpEvents();
}

void minimizeWindow() {
    if (state().window) SDL_MinimizeWindow(state().window);
}

bool windowHasFocus() {
    if (seams::alwaysForeground()) return true;
    return state().window && (SDL_GetWindowFlags(state().window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool createGLContext() {
    auto& s = state();
    if (seams::windowFault() == seams::WindowFault::context || !s.window) return false;
    s.context = SDL_GL_CreateContext(s.window);
    return s.context != nullptr;
}

bool makeGLContextCurrent() {
    auto& s = state();
    if (seams::windowFault() == seams::WindowFault::makeCurrent || !s.context) return false;
    if (SDL_GL_MakeCurrent(s.window, s.context) != 0) return false;
    s.swapControl = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

bool glContextExists() {
    return state().context != nullptr;
}

void deleteGLContext() {
    auto& s = state();
    if (!s.context) return;
    SDL_GL_MakeCurrent(s.window, nullptr);
    SDL_GL_DeleteContext(s.context);
    s.context = nullptr;
    s.swapControl = false;
}

namespace {

// The stand-in display's swap: the frame shows at the next retrace, a whole multiple of the
// refresh period on the monotonic clock.
// The drawing is handed to the driver as a swap would, without the wait a swap may make.
void glFlushIfCurrent() {
    if (state().context) glFlush();
}

void waitForStandInRetrace(seams::StandInDisplay& display) {
    using namespace std::chrono;
    const double period = 1e6 / display.refreshHz;
    const auto now = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    const long retrace = static_cast<long>(std::floor(static_cast<double>(now) / period)) + 1;
    const auto at = steady_clock::time_point(
        microseconds(static_cast<std::int64_t>(std::ceil(static_cast<double>(retrace) * period))));
    std::this_thread::sleep_until(at);
    if (display.lastRetrace >= 0 && retrace > display.lastRetrace + 1) {
        display.repeats += retrace - display.lastRetrace - 1;
    }
    display.lastRetrace = retrace;
    ++display.swaps;
}

} // namespace

void swapBuffers() {
    if (seams::standInDisplay().refreshHz > 0) {
        glFlushIfCurrent();
        waitForStandInRetrace(seams::standInDisplay());
        return;
    }
    if (!state().window || !state().context) return;
    SDL_GL_SwapWindow(state().window);
    presentSwappedFrame();
}

bool swapControlAvailable() {
    return state().swapControl || seams::standInDisplay().refreshHz > 0;
}

int displayRefreshRate() {
    if (seams::standInDisplay().refreshHz > 0) return seams::standInDisplay().refreshHz;
    SDL_DisplayMode mode;
    if (!state().window || SDL_GetWindowDisplayMode(state().window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void setSwapInterval(int interval) {
    if (state().swapControl) SDL_GL_SetSwapInterval(interval);
}

WindowEvent pollEvent() {
    SDL_Event event;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_PollEvent(&event)) return WindowEvent::none;
    return translate(event);
}

void postQuit() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

WindowEvent waitEvent(int timeoutMs) {
    SDL_Event event;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_WaitEventTimeout(&event, timeoutMs)) {
        return WindowEvent::none;
    }
    return translate(event);
}

DisplayMode currentDisplayMode() {
    SDL_DisplayMode mode;
    const int display = state().window ? SDL_GetWindowDisplayIndex(state().window) : 0;
    if (!startVideo() || SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        return {};
    }
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate,
            true};
}

bool enterFullScreenMode(int width, int height, int depth, int refreshRate) {
    auto& s = state();
    if (!s.window) return false;
    SDL_DisplayMode wanted = {};
    wanted.w = width;
    wanted.h = height;
    wanted.refresh_rate = refreshRate;
    wanted.format = depth <= 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_DisplayMode closest;
    const int display = SDL_GetWindowDisplayIndex(s.window);
    if (!SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest)) return false;
    // A larger mode would only be scaled again: the desktop's own mode serves better.
    if (closest.w != width || closest.h != height) return false;
    if (SDL_SetWindowDisplayMode(s.window, &closest) != 0) return false;
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    return SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN) == 0;
}

bool enterDesktopFullScreen() {
    auto& s = state();
    if (!s.window) return false;
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    if (SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    fillDisplayUnmanaged();
    return true;
}

void leaveFullScreenMode() {
    // SDL gives the desktop its own mode back when the window leaves full screen.
    if (state().window) SDL_SetWindowFullscreen(state().window, 0);
}

void windowSize(int& width, int& height) {
    width = height = 0;
    if (!state().window || serverWindowSize(width, height)) return;
    SDL_GetWindowSize(state().window, &width, &height);
}

void drawableSize(int& width, int& height) {
    width = height = 0;
    if (!state().window || serverWindowSize(width, height)) return;
    SDL_GL_GetDrawableSize(state().window, &width, &height);
}

void resizeWindow(int width, int height) {
    if (!state().window) return;
    SDL_SetWindowSize(state().window, width, height);
    SDL_SetWindowPosition(state().window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_PumpEvents();
}

void placeWindowed(int width, int height) {
    auto& s = state();
    if (!s.window) return;
    SDL_SetWindowBordered(s.window, SDL_TRUE);
    SDL_SetWindowResizable(s.window, SDL_TRUE);
    windowedSize(width, height);
    SDL_SetWindowSize(s.window, width, height);
    SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool takeFullScreenToggle() {
    const bool asked = state().fullScreenToggle;
    state().fullScreenToggle = false;
    return asked;
}

} // namespace platform
