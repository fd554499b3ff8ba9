/*
 * Packs rectangles into a square in rows, left to right, never returning to an earlier row; space
 * is reused only once every place has been given back.
 */
#include "engine/graphics/ShelfPacker.h"

#include <algorithm>

std::optional<PackedPlace> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > side_) return std::nullopt;
    // Works on copies, so a refused rectangle leaves the packer unchanged.
    int x = rowX_, y = rowY_, rowHeight = rowHeight_;
    if (x + width > side_) {
        x = 0;
        y += rowHeight;
        rowHeight = 0;
    }
    if (height > side_ - y) return std::nullopt;
    rowX_ = x + width;
    rowY_ = y;
    rowHeight_ = std::max(rowHeight, height);
    ++placed_;
    return PackedPlace{x, y};
}

void ShelfPacker::giveBack() {
    if (placed_ == 0) return;
    if (--placed_ == 0) rowX_ = rowY_ = rowHeight_ = 0;
}
