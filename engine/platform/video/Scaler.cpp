/*
 * Integer arithmetic that places a frame in an area and converts coordinates one axis at a time.
 * The rectangle fitFrame returns supplies the position and size that areaToFrame and frameToArea
 * take, and those two round in opposite directions so that they undo each other. Nothing is stored
 * between calls, and sizes of zero or less get a fallback instead of a division.
 */
#include "engine/platform/video/Scaler.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Division rounding toward minus infinity, so that the pixel just left of the frame is -1.
int floorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    // C++ division drops the fraction toward zero: -1 / 2 gives 0 with a remainder, so the
    // differing signs lower it to -1.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return static_cast<int>(quotient);
}

FrameRect centred(int width, int height, int areaWidth, int areaHeight) {
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

} // namespace

FrameRect fitFrame(int frameWidth, int frameHeight, int areaWidth, int areaHeight,
                   bool integerScale) {
    if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    const int multiple = std::min(areaWidth / frameWidth, areaHeight / frameHeight);
    // An area smaller than the frame gives multiple 0 and falls through to the fractional fit.
    if (integerScale && multiple >= 1) {
        return centred(frameWidth * multiple, frameHeight * multiple, areaWidth, areaHeight);
    }
    // Compare the aspects in integers: the narrower side decides the scale.
    const std::int64_t wide = std::int64_t{areaWidth} * frameHeight;
    const std::int64_t tall = std::int64_t{areaHeight} * frameWidth;
    if (wide <= tall) {
        return centred(areaWidth, static_cast<int>(wide / frameWidth), areaWidth, areaHeight);
    }
    // For 640 x 480 in 1920 x 1080, wide is 921600 and tall 691200: the height fills and the width
    // becomes 691200 / 480 = 1440.
    return centred(static_cast<int>(tall / frameHeight), areaHeight, areaWidth, areaHeight);
}

int areaToFrame(int areaPosition, int rectPosition, int rectSize, int frameSize) {
    if (rectSize <= 0) return areaPosition;
    return floorDivide(std::int64_t{areaPosition - rectPosition} * frameSize, rectSize);
}

int frameToArea(int framePosition, int rectPosition, int rectSize, int frameSize) {
    if (frameSize <= 0) return framePosition;
    // The first area point of the pixel's span: the round trip is then exact.
    return rectPosition - floorDivide(-std::int64_t{framePosition} * rectSize, frameSize);
}

int comfortableMultiple(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return 1;
    const int multiple =
        std::min(areaWidth * 9 / 10 / frameWidth, areaHeight * 9 / 10 / frameHeight);
    return std::max(multiple, 1);
}

int fittingMultiple(int frameWidth, int frameHeight, int areaWidth, int areaHeight, int wanted) {
    if (frameWidth <= 0 || frameHeight <= 0) return std::max(wanted, 1);
    const int largest = std::min(areaWidth / frameWidth, areaHeight / frameHeight);
    // The lower bound is applied last, so 1 results even when the area is too small or wanted is
    // not positive.
    return std::max(std::min(wanted, largest), 1);
}

} // namespace platform
