#pragma once
#include "engine/display/RetraceSchedule.h"
#include "engine/platform/video/ScaledFrame.h"
#include "engine/platform/video/Window.h"

#include <cstdint>
#include <functional>

// The game's one window, its display mode, its OpenGL context and the end of every frame.
class KDisplay {
public:
    static constexpr std::uint32_t kFrameInterval = 14; // ms from one flip's end to the next
    // The pacing's own time: it sleeps until this long before the frame's end and spins the rest.
    static constexpr std::uint32_t kSpinMicroseconds = 300;

    KDisplay() = default;
    ~KDisplay();
    KDisplay(const KDisplay&) = delete;
    KDisplay& operator=(const KDisplay&) = delete;

    // Opens the window and makes an OpenGL context current on it; true when that worked.
    bool createWindow(std::int16_t width, std::int16_t height, std::int16_t depth, bool windowed,
                      const char* title);
    // Shows the frame, handles one window message, paces the frame and, when asked, holds
    // the game while its window is in the background.
    void flip(bool waitForeground);
    // Handles one window message between flips; for input, a moment ends here too.
    void pumpMessage();
    bool isQuitRequested() const { return quitRequested_; }
    void requestQuit();
    // Ends every screen as a quit does, for the program's own ends (a demo or a replay that is
    // over), and is taken back afterwards unless a real quit came too: requestQuit, the
    // window's close or a signal.
    void requestStop();
    void withdrawStop();
    // Shows one frame in `frames` and paces only those, for watching a replay fast (1: every
    // frame, the default). The frames between still end at flip for input and the play clock.
    void setFramesPerPresent(int frames);
    // Drawn over every frame at the start of its flip, after whatever the frame drew (a
    // replay's marks); none when empty.
    void setOverlay(std::function<void()> draw) { overlay_ = std::move(draw); }
    // Paces the frames at `percent` of the game's own speed (100: a frame every 14 ms), for a
    // replay watched slowly or a practice game. The play clock still moves one frame's
    // interval at every flip: only the pace changes, never the game.
    void setPacePercent(int percent);
    // Shows what has been drawn and handles one window message, paced as a flip, without
    // ending a frame: the play clock and the input moment stay where they are (a replay's
    // watcher holding it still).
    void showStill();
    // Alt+Enter in the window switches too, from whatever screen is running.
    void setFullScreen(bool on);
    // Full screen on the desktop's own resolution instead of a display mode change. Without
    // it the desktop's resolution serves only when the screen has no mode of the frame's size.
    void setDesktopFullScreen(bool on) { desktopFullScreen_ = on; }
    void setTitle(const char* text);
    bool hasRectangleTextures() const { return rectangleTextures_; }
    bool isAccelerated() const { return accelerated_; }
    bool isFullScreen() const { return fullScreen_; }
    // Whether full screen runs on the desktop's own mode (only meaningful while full screen).
    bool isOnDesktopMode() const { return onDesktopMode_; }

    // The window opens at this whole multiple of the frame, or at the largest that fits the
    // desktop; 0 (the default) as large as fits comfortably.
    void setWindowMultiple(int multiple) { platform::setWindowMultiple(multiple); }
    // Whether a flip waits for the display's vertical retrace where the driver lets us choose.
    void setVerticalSync(bool on) { verticalSync_ = on; }
    bool verticalSync() const { return verticalSync_; }
    // Frames that flip left unshown because the display's retrace would have come too late.
    long unshownFrames() const { return unshownFrames_; }
    // When the last flip ended, its wait included, on the microsecond clock.
    std::uint32_t lastFlipMicroseconds() const { return lastFlipTime_; }
    // How the frame is scaled into the window: sharp or smooth, any scale or whole multiples.
    void setScaling(const platform::Scaling& scaling) { platform::setScaling(scaling); }
    // The player's display choices, words separated by commas or blanks: "sharp" or "smooth",
    // "integer" (whole multiples only), "desktop" (full screen without a mode change).
    // The game passes it the environment variable ORUVEK_DISPLAY.
    void applyDisplayChoices(const char* words);

    // Whether vendor and renderer texts name a software renderer (any letter case).
    static bool isSoftwareRenderer(const char* vendor, const char* renderer);

private:
    bool makeContext(platform::PixelFormat format);
    void readExtensions();
    void present();
    void paceFrame(std::uint32_t frameStartMicroseconds);
    bool showsThisFrame();
    void pollWindow();
    void handle(platform::WindowEvent event);
    void changeDisplayMode();
    void restoreDisplayMode();
    void waitForForeground();

    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::int16_t depth_ = 0;
    bool fullScreen_ = false;
    bool desktopFullScreen_ = false;
    bool onDesktopMode_ = false;
    platform::DisplayMode savedMode_;
    bool quitRequested_ = false;
    bool outsideQuit_ = false;
    bool swapControl_ = false;
    bool verticalSync_ = true;
    bool rectangleTextures_ = false;
    bool accelerated_ = false;
    // The microsecond clock at the end of the last flip.
    std::uint32_t lastFlipTime_ = 0;
    RetraceSchedule retraces_;
    long unshownFrames_ = 0;
    int framesPerPresent_ = 1;
    std::function<void()> overlay_;
    std::uint32_t frameMicroseconds_ = kFrameInterval * 1000;
    int framesSincePresent_ = 0;
};

// The program's one display, set by the entry point.
extern KDisplay* theDisplay;
