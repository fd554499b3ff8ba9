// Drawing: textured quads of a picture, filled rectangles and lines, in screen pixels with
// the origin top-left.
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/platform/Backend.h"
#include "engine/platform/video/OpenGL.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Positions use only their low 16 bits.
int low16(int value) {
    return static_cast<std::int16_t>(value);
}
int wholePixels(float size) {
    return static_cast<std::int16_t>(size);
}
int flippedY(int y) {
    return screenSize().height - low16(y);
}

// Quads of at least this many pixels that map texels to pixels one to one are sampled
// nearest (a layer's of any size); smaller ones would mostly part batches of small sprites
// for little.
constexpr int kNearestArea = 64 * 64;
constexpr sprites::Colour kOpaqueWhite{};
constexpr sprites::Blending kNoBlending{};
constexpr sprites::Blending kOrdinaryBlending{true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

void opaqueWhite() {
    sprites::setColour(kOpaqueWhite);
}

} // namespace

// A quad in whole view pixels as it is, or turned by an angle and zoomed about a centre:
// the corners go through the translation, the rotation and the scale in that order, as
// the view's own matrices would take them.
struct KGraphic::Placement {
    bool transformed = false;
    float centreX = 0;
    float centreY = 0;
    float cosine = 1;
    float sine = 0;
    float zoom = 1;

    void place(int x, int y, sprites::Vertex& corner) const {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (!transformed) {
            corner.x = fx;
            corner.y = fy;
            return;
        }
        const float zx = fx * zoom, zy = fy * zoom;
        corner.x = centreX + (cosine * zx - sine * zy);
        corner.y = centreY + (sine * zx + cosine * zy);
    }
};

void KGraphic::drawQuad(float x1, float y1, float x2, float y2, int left, int top, bool mirrorX,
                        bool mirrorY, const Placement& placement, bool blended) {
    // Past its edge a picture in an atlas would show its neighbours.
    if (sheet_ && (std::min(x1, x2) < 0 || std::min(y1, y2) < 0 || std::max(x1, x2) > width_ ||
                   std::max(y1, y2) > height_)) {
        leaveAtlas();
    }
    const int w = wholePixels(x2 - x1);
    const int h = wholePixels(y2 - y1);
    // Rectangle textures take texels, 2-D textures fractions of their size.
    const bool rectangle = target_ == GL_TEXTURE_RECTANGLE_ARB;
    const float scaleU = rectangle || textureWidth_ == 0 ? 1 : 1 / textureWidth_;
    const float scaleV = rectangle || textureHeight_ == 0 ? 1 : 1 / textureHeight_;
    const float left1 = originX_ + (mirrorX ? x2 : x1), right1 = originX_ + (mirrorX ? x1 : x2);
    const float top1 = originY_ + (mirrorY ? y2 : y1), bottom1 = originY_ + (mirrorY ? y1 : y2);
    const float u1 = left1 * scaleU, u2 = right1 * scaleU;
    const float v1 = top1 * scaleV, v2 = bottom1 * scaleV;
    const sprites::Colour& colour = sprites::colour();
    sprites::Vertex corners[4] = {{0, 0, u1, v1, colour},
                                  {0, 0, u1, v2, colour},
                                  {0, 0, u2, v2, colour},
                                  {0, 0, u2, v1, colour}};
    const int positions[4][2] = {
        {left, top}, {left, top - h}, {left + w, top - h}, {left + w, top}};
    for (int i = 0; i < 4; ++i) placement.place(positions[i][0], positions[i][1], corners[i]);
    const sprites::Blending blending =
        blended ? sprites::Blending{true, blendSource_, blendDest_} : kNoBlending;
    const bool oneToOne = !placement.transformed && !repeat_ && viewKeepsPixels() &&
                          x2 - x1 == static_cast<float>(w) && y2 - y1 == static_cast<float>(h) &&
                          x1 == std::trunc(x1) && y1 == std::trunc(y1);
    // Only where the pixels saved are worth a batch of their own.
    const bool nearest = oneToOne && (w * h >= kNearestArea || layer_);
    sprites::addQuad({target_, texture_, blending, nearest}, corners);
}

void KGraphic::blitOpaque(float x1, float y1, float x2, float y2, int dx, int dy, bool mirrorX,
                          bool mirrorY) {
    if (width_ <= 0 || platform::drawsNothing()) return; // an empty picture draws nothing
    drawQuad(x1, y1, x2, y2, low16(dx), flippedY(dy), mirrorX, mirrorY, Placement{}, false);
}

void KGraphic::blit(float x1, float y1, float x2, float y2, int dx, int dy, bool mirrorX,
                    bool mirrorY) {
    if (width_ <= 0 || platform::drawsNothing()) return;
    drawQuad(x1, y1, x2, y2, low16(dx), flippedY(dy), mirrorX, mirrorY, Placement{}, true);
}

void KGraphic::blitEx(float x1, float y1, float x2, float y2, int dx, int dy, float angle,
                      float zoom, float alpha, bool mirrorX, bool mirrorY) {
    if (zoom == 0 || alpha <= 0 || width_ <= 0 || platform::drawsNothing()) return;
    const float halfW = (x2 - x1) / 2;
    const float halfH = (y2 - y1) / 2;
    const int left = low16(dx);
    const int top = flippedY(dy);
    if (alpha != 1) sprites::setColour({1, 1, 1, alpha});
    if (angle == 0 && zoom == 1) {
        drawQuad(x1, y1, x2, y2, left, top, mirrorX, mirrorY, Placement{}, true);
    } else {
        // About the rectangle's centre, which stays where a plain blit would put it.
        Placement placement{true, static_cast<float>(left) + halfW,
                            static_cast<float>(top) - halfH};
        if (angle != 0) {
            const double radians = angle * std::numbers::pi / 180;
            placement.cosine = static_cast<float>(std::cos(radians));
            placement.sine = static_cast<float>(std::sin(radians));
        }
        placement.zoom = zoom;
        drawQuad(x1, y1, x2, y2, wholePixels(-halfW), wholePixels(halfH), mirrorX, mirrorY,
                 placement, true);
    }
    opaqueWhite();
}

void KGraphic::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) {
    if (platform::drawsNothing()) return;
    const float height = screenSize().height;
    const int left = static_cast<int>(x1), right = static_cast<int>(x2);
    const int top = static_cast<int>(height - y1), bottom = static_cast<int>(height - y2);
    sprites::flush();
    sprites::useNoTexture();
    if (a == 1) {
        sprites::useBlending(kNoBlending);
        glColor3f(r, g, b);
    } else {
        sprites::useBlending(kOrdinaryBlending);
        glColor4f(r, g, b, a);
    }
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    glEnd();
    opaqueWhite();
}

void KGraphic::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) {
    if (platform::drawsNothing()) return;
    const float height = screenSize().height;
    sprites::flush();
    sprites::useBlending(kOrdinaryBlending);
    sprites::useNoTexture();
    glColor4f(r, g, b, a);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x1, height - y1);
    glVertex2f(x2, height - y2);
    glEnd();
    opaqueWhite();
}

void KGraphic::setColor(float r, float g, float b, float a) {
    if (platform::headless()) return;
    sprites::setColour({r, g, b, a});
}

void KGraphic::setLineWidth(float width) {
    if (platform::headless()) return;
    sprites::flush();
    glLineWidth(width);
}
