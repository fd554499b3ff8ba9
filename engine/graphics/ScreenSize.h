#pragma once
#include <cstdint>

// The logical screen every picture and drawing operation works in, set by
// KGraphic::SetScreenSize.
struct ScreenSize {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t depth = 0;
};

ScreenSize& screenSize();

// Whether the current view maps screen pixels onto whole frame pixels (no turn, no zoom, an
// offset of whole pixels), as the last setView left it.
bool viewKeepsPixels();

// The view's offset in whole pixels (y upward), as the last setView left it while
// viewKeepsPixels().
struct PixelOffset {
    int x = 0;
    int y = 0;
};
PixelOffset viewOffset();
