#pragma once
#include "engine/platform/Window.h"

#include <cstdint>

// The game's one window, its display mode, its OpenGL context and the end of every frame.
class KDisplay {
public:
    static constexpr std::uint32_t kFrameInterval = 14; // ms from one flip's end to the next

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
    void pumpMessage();
    bool isQuitRequested() const { return quitRequested_; }
    void requestQuit();
    void setFullScreen(bool on);
    void setTitle(const char* text);
    bool hasRectangleTextures() const { return rectangleTextures_; }
    bool isAccelerated() const { return accelerated_; }
    bool isFullScreen() const { return fullScreen_; }

    // Whether vendor and renderer texts name a software renderer (any letter case).
    static bool isSoftwareRenderer(const char* vendor, const char* renderer);

private:
    bool makeContext(platform::PixelFormat format);
    void readExtensions();
    void paceFrame(std::uint32_t frameStart);
    void handle(platform::WindowEvent event);
    void changeDisplayMode();
    void restoreDisplayMode();
    void waitForForeground();

    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::int16_t depth_ = 0;
    bool fullScreen_ = false;
    platform::DisplayMode savedMode_;
    bool quitRequested_ = false;
    bool swapControl_ = false;
    bool rectangleTextures_ = false;
    bool accelerated_ = false;
    std::uint32_t lastFlipTime_ = 0;
};

// The program's one display, set by the entry point.
extern KDisplay* theDisplay;
