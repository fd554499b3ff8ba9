#pragma once
#include <cstdint>

// One character of a bitmap font: its rectangle in the font picture (both corners
// included) and how far the pen moves after it.
struct KGlyph {
    char character;
    std::int16_t x1;
    std::int16_t y1;
    std::int16_t x2;
    std::int16_t y2;
    std::int16_t advance;
};
