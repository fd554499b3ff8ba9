#pragma once
// Places rectangles in rows across a square, each row as high as its tallest rectangle, and
// starts again from the top once every rectangle placed has been given back.
#include <optional>

struct PackedPlace {
    int x = 0;
    int y = 0;
};

class ShelfPacker {
public:
    explicit ShelfPacker(int side) : side_(side) {}
    int side() const { return side_; }
    // The top-left corner of a free width x height rectangle, or nothing when none is left.
    std::optional<PackedPlace> place(int width, int height);
    // One rectangle placed earlier is no longer used.
    void giveBack();
    bool empty() const { return placed_ == 0; }

private:
    int side_;
    int rowX_ = 0;
    int rowY_ = 0;
    int rowHeight_ = 0;
    int placed_ = 0;
};
