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
