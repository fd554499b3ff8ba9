// Drawing: textured quads of a picture, filled rectangles and lines, in screen pixels with
// the origin top-left.
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/platform/Backend.h"
#include "engine/platform/video/OpenGL.h"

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

void opaqueWhite() {
    glColor4f(1, 1, 1, 1);
}

void disableTextures() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
}

void ordinaryBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

void KGraphic::bindTexture() const {
    // Only the other target is switched off: switching this one off and on again would have
    // the driver check its texture state afresh for every quad of a run from one picture.
    glDisable(target_ == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D);
    glEnable(target_);
    glBindTexture(target_, texture_);
}

void KGraphic::enableBlending() const {
    glEnable(GL_BLEND);
    glBlendFunc(blendSource_, blendDest_);
}

void KGraphic::drawQuad(float x1, float y1, float x2, float y2, int left, int top, bool mirrorX,
                        bool mirrorY) const {
    const int w = wholePixels(x2 - x1);
    const int h = wholePixels(y2 - y1);
    // Rectangle textures take texels, 2-D textures fractions of their size.
    const bool rectangle = target_ == GL_TEXTURE_RECTANGLE_ARB;
    const float scaleU = rectangle || textureWidth_ == 0 ? 1 : 1 / textureWidth_;
    const float scaleV = rectangle || textureHeight_ == 0 ? 1 : 1 / textureHeight_;
    const float u1 = (mirrorX ? x2 : x1) * scaleU, u2 = (mirrorX ? x1 : x2) * scaleU;
    const float v1 = (mirrorY ? y2 : y1) * scaleV, v2 = (mirrorY ? y1 : y2) * scaleV;
    const Corner corners[4] = {{u1, v1}, {u1, v2}, {u2, v2}, {u2, v1}};
    const int positions[4][2] = {
        {left, top}, {left, top - h}, {left + w, top - h}, {left + w, top}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(corners[i].u, corners[i].v);
        glVertex2i(positions[i][0], positions[i][1]);
    }
    glEnd();
}

void KGraphic::blitOpaque(float x1, float y1, float x2, float y2, int dx, int dy, bool mirrorX,
                          bool mirrorY) {
    if (width_ <= 0 || platform::headless()) return; // an empty picture draws nothing
    glDisable(GL_BLEND);
    bindTexture();
    glPushMatrix();
    drawQuad(x1, y1, x2, y2, low16(dx), flippedY(dy), mirrorX, mirrorY);
    glPopMatrix();
}

void KGraphic::blit(float x1, float y1, float x2, float y2, int dx, int dy, bool mirrorX,
                    bool mirrorY) {
    if (width_ <= 0 || platform::headless()) return;
    enableBlending();
    bindTexture();
    glPushMatrix();
    drawQuad(x1, y1, x2, y2, low16(dx), flippedY(dy), mirrorX, mirrorY);
    glPopMatrix();
}

void KGraphic::blitEx(float x1, float y1, float x2, float y2, int dx, int dy, float angle,
                      float zoom, float alpha, bool mirrorX, bool mirrorY) {
    if (zoom == 0 || alpha <= 0 || width_ <= 0 || platform::headless()) return;
    const float halfW = (x2 - x1) / 2;
    const float halfH = (y2 - y1) / 2;
    const int left = low16(dx);
    const int top = flippedY(dy);
    const bool transformed = angle != 0 || zoom != 1;
    bindTexture();
    glPushMatrix();
    if (transformed) {
        // About the rectangle's centre, which stays where a plain blit would put it.
        glTranslatef(static_cast<float>(left) + halfW, static_cast<float>(top) - halfH, 0);
        if (angle != 0) glRotatef(angle, 0, 0, 1);
        if (zoom != 1) glScalef(zoom, zoom, 0);
    }
    if (alpha != 1) glColor4f(1, 1, 1, alpha);
    enableBlending();
    glPushMatrix();
    if (transformed) {
        drawQuad(x1, y1, x2, y2, wholePixels(-halfW), wholePixels(halfH), mirrorX, mirrorY);
    } else {
        drawQuad(x1, y1, x2, y2, left, top, mirrorX, mirrorY);
    }
    glPopMatrix();
    opaqueWhite();
    glPopMatrix();
}

void KGraphic::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) {
    if (platform::headless()) return;
    const float height = screenSize().height;
    const int left = static_cast<int>(x1), right = static_cast<int>(x2);
    const int top = static_cast<int>(height - y1), bottom = static_cast<int>(height - y2);
    disableTextures();
    if (a == 1) {
        glDisable(GL_BLEND);
        glColor3f(r, g, b);
    } else {
        ordinaryBlending();
        glColor4f(r, g, b, a);
    }
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    glEnd();
    glDisable(GL_BLEND);
    opaqueWhite();
}

void KGraphic::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                        float a) {
    if (platform::headless()) return;
    const float height = screenSize().height;
    ordinaryBlending();
    disableTextures();
    glColor4f(r, g, b, a);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x1, height - y1);
    glVertex2f(x2, height - y2);
    glEnd();
    glDisable(GL_BLEND);
    opaqueWhite();
}

void KGraphic::setColor(float r, float g, float b, float a) {
    if (platform::headless()) return;
    glColor4f(r, g, b, a);
}

void KGraphic::setLineWidth(float width) {
    if (platform::headless()) return;
    glLineWidth(width);
}
