#include "engine/display/KDisplay.h"

#include "engine/graphics/KGraphic.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/input/KControls.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/audio/PlayClock.h"
#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/system/Clock.h"
#include "engine/platform/system/Process.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/platform/video/ScaledFrame.h"
#include "engine/system/MessageBox.h"
#include "engine/system/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string_view>

KDisplay* theDisplay = nullptr;

namespace {

// Lower-cased copy of a driver text in a buffer of fixed size; longer texts are cut.
struct DriverText {
    char text[2048] = {};
    explicit DriverText(const char* source) {
        if (!source) return;
        for (std::size_t i = 0; i + 1 < sizeof text && source[i]; ++i) {
            text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(source[i])));
        }
    }
    bool contains(const char* word) const { return std::strstr(text, word) != nullptr; }
};

const char* glText(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

bool extensionListed(std::string_view list, std::string_view name) {
    for (std::size_t at = list.find(name); at != std::string_view::npos;
         at = list.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) {
            return true;
        }
    }
    return false;
}

} // namespace

KDisplay::~KDisplay() {
    if (platform::headless()) return;
    KControls::showMouse();
    platform::deleteScaledFrame();
    platform::deleteGLContext();
    if (savedMode_.valid) platform::leaveFullScreenMode();
    platform::destroyGameWindow();
    quitRequested_ = true;
}

bool KDisplay::createWindow(std::int16_t width, std::int16_t height, std::int16_t depth,
                            bool windowed, const char* title) {
    width_ = width;
    height_ = height;
    depth_ = depth;
    if (platform::headless()) {
        // Nothing to show on and nothing to warn about: the frame only has its size.
        KGraphic::SetScreenSize(width, height, depth);
        accelerated_ = true;
        return true;
    }
    KGraphic::SetScreenSize(width, height, depth);
    // A window cannot change the depth of an X11 or Wayland desktop, so a windowed game
    // simply keeps the desktop's mode.
    fullScreen_ = !windowed;

    platform::PixelFormat format;
    if (!platform::createGameWindow(title, width, height, depth, fullScreen_, format)) {
        return false;
    }
    setTitle(title);
    platform::showWindow();
    // The full-screen mode belongs to the window here, so it changes once the window is shown:
    // a window manager carries out full screen only for a window it already manages.
    if (fullScreen_) changeDisplayMode();
    KControls::init();

    const bool madeContext = makeContext(format);
    // Without a context nothing is drawn by the hardware, so the driver notice must follow.
    if (!madeContext) accelerated_ = false;
    readExtensions();
    // The game draws its frame at its own size; the window shows it scaled.
    if (madeContext) platform::createScaledFrame(width, height);
    KGraphic::SetScreenSize(width, height, depth);
    // Input finds the window through the context, which exists only now.
    KControls::init();
    findExecutableFolder();

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    flip(true);

    if (isSoftwareRenderer(glText(GL_VENDOR), glText(GL_RENDERER))) accelerated_ = false;

    KGraphic::resetView();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return madeContext;
}

void KDisplay::applyDisplayChoices(const char* words) {
    platform::Scaling scaling = platform::scaling();
    for (std::string_view rest = words ? words : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find_first_of(", "), rest.size());
        const std::string_view word = rest.substr(0, end);
        if (word == "sharp") scaling.filter = platform::ScaleFilter::sharp;
        if (word == "smooth") scaling.filter = platform::ScaleFilter::smooth;
        if (word == "integer") scaling.integerScale = true;
        if (word == "desktop") desktopFullScreen_ = true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    setScaling(scaling);
}

bool KDisplay::makeContext(platform::PixelFormat format) {
    accelerated_ = format == platform::PixelFormat::accelerated;
    if (format == platform::PixelFormat::none) {
        showMessageBox("Could not initialize openGL", "Please install your video drivers");
        showMessageBox("Could not select fixel format",
                       "OpenGl error : video drivers probably missing.");
        return false;
    }
    if (!platform::createGLContext()) {
        showMessageBox("Could not create openGL Context", "OpenGl error");
        return false;
    }
    if (!platform::makeGLContextCurrent()) {
        showMessageBox("Could not make  openGL Context", "OpenGl error");
        return false;
    }
    return true;
}

void KDisplay::readExtensions() {
    const char* list = glText(GL_EXTENSIONS);
    const std::string_view extensions = list ? list : "";
    // The ARB name is the same extension under its later name; Mesa offers only that one.
    rectangleTextures_ = extensionListed(extensions, "GL_EXT_texture_rectangle") ||
                         extensionListed(extensions, "GL_NV_texture_rectangle") ||
                         extensionListed(extensions, "GL_ARB_texture_rectangle");
    swapControl_ = platform::swapControlAvailable();
}

bool KDisplay::isSoftwareRenderer(const char* vendor, const char* renderer) {
    const DriverText v(vendor), r(renderer);
    if (v.contains("microsoft corporation") || r.contains("gdi generic")) return true;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (v.contains(name) || r.contains(name)) return true;
    }
    return false;
}

void KDisplay::flip(bool waitForeground) {
    if (overlay_ && !platform::headless()) overlay_();
    if (!platform::headless()) sprites::flush(); // the frame is whole before anyone sees it
    platform::seams::runFrameHook();
    platform::advancePlayClock(kFrameInterval);
    KControls::endMoment(true);
    if (platform::headless()) {
        platform::advanceSilentSound(kFrameInterval);
        if (platform::quitSignalled()) quitRequested_ = outsideQuit_ = true;
        lastFlipTime_ = platform::microseconds();
        return;
    }
    if (++framesSincePresent_ < framesPerPresent_) {
        pollWindow();
        return;
    }
    framesSincePresent_ = 0;
    present();
    if (waitForeground) waitForForeground();
}

void KDisplay::showStill() {
    if (platform::headless()) return;
    present();
}

void KDisplay::present() {
    // What was drawn since the flip's own flush (the frame hook, a replay watcher at the
    // moment's end) belongs to this frame too.
    sprites::flush();
    const std::uint32_t frameStart = platform::microseconds();
    if (swapControl_) platform::setSwapInterval(verticalSync_ ? 1 : 0);
    platform::presentScaledFrame();
    if (showsThisFrame()) {
        platform::swapBuffers();
        retraces_.noteSwapEnd(platform::microseconds());
    } else {
        ++unshownFrames_;
    }
    // What the next frame draws sets its state afresh, whatever was called in between.
    sprites::forgetState();
    pollWindow();
    if (platform::seams::pacingEnabled()) paceFrame(frameStart);
    lastFlipTime_ = platform::microseconds();
}

// A swap that waits for the retrace goes ahead only while that retrace comes before the
// frame's deadline, so the game keeps its own pace on a display of any refresh rate: on one
// as fast as the game or faster every frame shows, on a slower one the newest frame shows at
// each retrace.
bool KDisplay::showsThisFrame() {
    if (!swapControl_ || !verticalSync_ || !platform::seams::pacingEnabled()) return true;
    retraces_.setRefreshRate(platform::displayRefreshRate());
    // A late frame goes at once and is shown, or a machine that cannot keep up showed nothing.
    const std::uint32_t now = platform::microseconds();
    const std::uint32_t interval = frameMicroseconds_;
    return now - lastFlipTime_ >= interval || retraces_.swapEndsBy(now, lastFlipTime_ + interval);
}

void KDisplay::paceFrame(std::uint32_t frameStartMicroseconds) {
    const std::uint32_t interval = frameMicroseconds_;
    if (frameStartMicroseconds - lastFlipTime_ > interval) return; // a late frame goes at once
    // Sleep to just before the deadline, then spin: a sleep may end a little late.
    for (std::uint32_t elapsed; (elapsed = platform::microseconds() - lastFlipTime_) < interval;) {
        const std::uint32_t remaining = interval - elapsed;
        if (remaining > kSpinMicroseconds) {
            platform::sleepMicroseconds(remaining - kSpinMicroseconds);
        }
    }
}

void KDisplay::waitForForeground() {
    while (!platform::windowHasFocus() && platform::gameWindowExists() && !quitRequested_) {
        handle(platform::waitEvent(100));
        if (platform::quitSignalled()) quitRequested_ = outsideQuit_ = true;
    }
}

void KDisplay::pumpMessage() {
    KControls::endMoment(false);
    pollWindow();
}

void KDisplay::requestStop() {
    quitRequested_ = true;
}

void KDisplay::withdrawStop() {
    if (!outsideQuit_) quitRequested_ = false;
}

void KDisplay::setFramesPerPresent(int frames) {
    framesPerPresent_ = std::max(frames, 1);
    framesSincePresent_ = 0;
}

void KDisplay::setPacePercent(int percent) {
    frameMicroseconds_ =
        kFrameInterval * 100'000 / static_cast<std::uint32_t>(std::max(percent, 1));
}

void KDisplay::pollWindow() {
    if (platform::quitSignalled()) quitRequested_ = outsideQuit_ = true;
    if (platform::headless()) return;
    handle(platform::pollEvent());
    if (platform::takeFullScreenToggle()) setFullScreen(!fullScreen_);
}

void KDisplay::handle(platform::WindowEvent event) {
    switch (event) {
    case platform::WindowEvent::closeRequested:
        quitRequested_ = outsideQuit_ = true;
        break;
    // Only a changed display mode is handed back while the game is in the background; full
    // screen on the desktop's own mode can stay.
    case platform::WindowEvent::activated:
        if (fullScreen_ && !onDesktopMode_ && platform::gameWindowExists()) changeDisplayMode();
        break;
    case platform::WindowEvent::deactivated:
        if (fullScreen_ && !onDesktopMode_ && platform::gameWindowExists()) {
            restoreDisplayMode();
            platform::minimizeWindow();
        }
        break;
    default:
        break;
    }
}

void KDisplay::requestQuit() {
    quitRequested_ = outsideQuit_ = true;
    if (!platform::headless()) platform::postQuit();
}

void KDisplay::changeDisplayMode() {
    savedMode_ = platform::currentDisplayMode();
    onDesktopMode_ =
        desktopFullScreen_ || (!platform::enterFullScreenMode(width_, height_, depth_, 75) &&
                               !platform::enterFullScreenMode(width_, height_, depth_, 0));
    if (onDesktopMode_) platform::enterDesktopFullScreen();
}

void KDisplay::restoreDisplayMode() {
    if (savedMode_.valid) platform::leaveFullScreenMode();
}

void KDisplay::setFullScreen(bool on) {
    if (on == fullScreen_ || platform::headless()) return;
    if (platform::gameWindowExists()) {
        if (on) {
            changeDisplayMode();
        } else {
            restoreDisplayMode();
            platform::placeWindowed(width_, height_);
        }
        platform::showWindow();
    }
    fullScreen_ = on;
}

void KDisplay::setTitle(const char* text) {
    if (!platform::headless()) platform::setWindowCaption(text);
}
