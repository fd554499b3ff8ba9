// The 2-D view: screen pixels with the origin top-left, zoom and rotation about the centre.
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/platform/Backend.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/platform/video/Window.h"

#include <cmath>

namespace {
bool keepsPixels = true;
PixelOffset offset;
} // namespace

ScreenSize& screenSize() {
    static ScreenSize size;
    return size;
}

bool viewKeepsPixels() {
    return keepsPixels;
}

PixelOffset viewOffset() {
    return offset;
}

void KGraphic::SetScreenSize(std::int16_t width, std::int16_t height, std::int16_t depth) {
    screenSize() = {width, height, depth};
    // Before the window's context exists there is no state to set (a browser's OpenGL has
    // nowhere to send it); the display calls this again once it does.
    if (platform::headless() || !platform::glContextExists()) return;
    setSmoothing(false);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_FLAT);
    sprites::forgetState();
}

void KGraphic::setView(float offsetX, float offsetY, float angle, float zoom, bool clear) {
    if (platform::headless()) return;
    sprites::flush();
    keepsPixels =
        angle == 0 && zoom == 1 && offsetX == std::trunc(offsetX) && offsetY == std::trunc(offsetY);
    if (keepsPixels) offset = {static_cast<int>(offsetX), static_cast<int>(offsetY)};
    const auto& screen = screenSize();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, screen.width, 0, screen.height, -100, 100);
    if (clear && !platform::drawingSuspended()) glClear(GL_COLOR_BUFFER_BIT);
    // Applied to a point from the last call to the first: offset, centre to origin, zoom,
    // rotate, back to the centre.
    const float halfWidth = static_cast<float>(screen.width / 2);
    const float halfHeight = static_cast<float>(screen.height / 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(halfWidth, halfHeight, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 0);
    glTranslatef(-halfWidth, -halfHeight, 0);
    glTranslatef(offsetX, offsetY, 0);
    glDisable(GL_DEPTH_TEST);
}

void KGraphic::resetView() {
    setView(0, 0, 0, 1, false);
}

void KGraphic::setClearColor(float r, float g, float b, float a) {
    if (platform::headless()) return;
    glClearColor(r, g, b, a);
}
