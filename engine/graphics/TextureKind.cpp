/*
 * Picks a texture target and size from a picture's measurements and what the display offers.
 */
#include "engine/graphics/TextureKind.h"

#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/video/OpenGL.h"

#include <algorithm>

// Doubles before the first test, so the result is at least 4: side 1 gives 4, side 5 gives 8.
int powerOfTwoSide(int side) {
    int p = 2;
    do {
        p *= 2;
    } while (p < side);
    return p;
}

bool rectangleTexturesAvailable() {
    return theDisplay && theDisplay->hasRectangleTextures() &&
           !platform::seams::rectangleTexturesHidden();
}

TextureKind chooseTextureKind(int width, int height) {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64.
    const bool powerOfTwoSquare = width == height && width >= 4 && (width & (width - 1)) == 0;
    if (rectangleTexturesAvailable() && !powerOfTwoSquare) {
        return {GL_TEXTURE_RECTANGLE_ARB, width, height};
    }
    const int side = powerOfTwoSide(std::max(width, height));
    return {GL_TEXTURE_2D, side, side};
}

TextureKind screenTextureKind(int width, int height) {
    if (rectangleTexturesAvailable()) return {GL_TEXTURE_RECTANGLE_ARB, width, height};
    const int side = powerOfTwoSide(std::max(width, height));
    return {GL_TEXTURE_2D, side, side};
}
