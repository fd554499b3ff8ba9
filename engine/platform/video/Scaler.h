#pragma once
// Where the game's fixed-size frame sits when it is shown scaled in a larger (or smaller)
// area: centred, its aspect kept, with bars on two sides; and the way points travel between
// the area and the frame.

namespace platform {

struct FrameRect {
    int x = 0; // from the area's left edge
    int y = 0; // from the area's top edge
    int width = 0;
    int height = 0;
    bool operator==(const FrameRect&) const = default;
};

// The largest frame of the given aspect that fits the area; with integerScale a whole multiple
// of the frame size when one fits, so that every frame pixel covers the same number of pixels.
FrameRect fitFrame(int frameWidth, int frameHeight, int areaWidth, int areaHeight,
                   bool integerScale);

// An area point in frame pixels. Points beyond the frame go on along the same line, so that
// the bars give negative positions or positions past the frame's size.
int areaToFrame(int areaPosition, int rectPosition, int rectSize, int frameSize);
// The first area point that shows a frame pixel: areaToFrame gives the frame pixel back
// whenever the frame is shown at least at its own size.
int frameToArea(int framePosition, int rectPosition, int rectSize, int frameSize);

// The largest whole multiple of the frame that leaves a tenth of the area free on both axes
// (room for the window's frame and the desktop's panels); at least 1.
int comfortableMultiple(int frameWidth, int frameHeight, int areaWidth, int areaHeight);
// The wanted whole multiple of the frame, or the largest smaller one whose window fits the
// area; at least 1.
int fittingMultiple(int frameWidth, int frameHeight, int areaWidth, int areaHeight, int wanted);

} // namespace platform
