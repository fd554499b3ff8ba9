#pragma once
// Where a layer lets through what is drawn under it: the picture looked at in square blocks,
// and a few rectangles over the blocks that are not wholly opaque.
#include <cstdint>
#include <vector>

// Pixels from (left, top) to (right, bottom), the right and bottom edges outside; top-left
// origin.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    PixelRect shifted(int x, int y) const { return {left + x, top + y, right + x, bottom + y}; }
    PixelRect meet(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

// The side of the blocks a layer is looked at in.
inline constexpr int kCoverBlock = 8;

// Rectangles, none overlapping another, that hold every block of the picture (kCoverBlock
// texels a side, cut at its right and bottom edges) with a texel not wholly opaque. A few
// wholly opaque blocks between two such in a row are taken in too where that saves a
// rectangle; drawing a rectangle costs a renderer about as much as filling that many blocks.
// rgba holds width x height texels, rows top first.
std::vector<PixelRect> findShowThrough(const std::uint8_t* rgba, int width, int height);
