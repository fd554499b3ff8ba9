#include "engine/platform/video/ScaledFrame.h"

#include "engine/platform/video/GLProfile.h"
#include "engine/platform/video/NearestSampling.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/platform/video/Window.h"

#include <GL/glext.h>
#include <SDL.h>
#include <cstdlib>

namespace platform {
namespace {

struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

struct FrameState {
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    // The frame's pixels: a texture, drawn into the window as one quad to be shown scaled.
    GLuint colour = 0;
    // Whether the window's own buffer, without alpha, can hold the frame as the framebuffer
    // does; and whether the frame is being drawn straight into it.
    bool windowLikeFrame = false;
    bool drawingInWindow = false;
    Scaling scaling;
    FramebufferCalls gl;
};

FrameState& frame() {
    static FrameState instance;
    return instance;
}

template <typename Call> bool look(Call& call, const char* name) {
    call = reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
    return call != nullptr;
}

bool loadFramebufferCalls(FramebufferCalls& gl) {
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major); // left at 0 by drivers older than 3.0
    if (major < 3 && !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return false;
    return look(gl.genFramebuffers, "glGenFramebuffers") &&
           look(gl.deleteFramebuffers, "glDeleteFramebuffers") &&
           look(gl.bindFramebuffer, "glBindFramebuffer") &&
           look(gl.framebufferTexture2D, "glFramebufferTexture2D") &&
           look(gl.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           look(gl.blitFramebuffer, "glBlitFramebuffer");
}

// The window's own colour depth, so that the frame rounds colours as the window would.
GLenum colourFormat() {
    GLint redBits = 8;
    glGetIntegerv(GL_RED_BITS, &redBits);
    // No alpha: blending with the destination's alpha sees 1, as in the window.
    return redBits <= 5 ? GL_RGB5 : GL_RGB8;
}

// The framebuffer that the frame is drawn into now.
GLuint drawnInto() {
    const auto& f = frame();
    return f.drawingInWindow ? 0 : f.framebuffer;
}

// A window exactly the frame's size shows the frame as it is: the frame is then drawn straight
// into it, which saves a copy of every pixel a frame; any other size scales the frame's own
// buffer into it.
bool windowShowsFrameAsItIs(int drawableWidth, int drawableHeight) {
    const auto& f = frame();
    return f.windowLikeFrame && drawableWidth == f.width && drawableHeight == f.height;
}

void drawInWindow(bool inWindow) {
    auto& f = frame();
    f.drawingInWindow = inWindow;
    f.gl.bindFramebuffer(GL_FRAMEBUFFER, drawnInto());
}

// A frame drawn into the window before it changed size, taken into the frame's own buffer to
// be shown scaled; it lies in the bottom-left corner, where the viewport put it.
void takeFrameFromWindow() {
    auto& f = frame();
    f.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    f.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, f.framebuffer);
    f.gl.blitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    drawInWindow(false);
}

// The window's bars around the frame's place in black: only they, as the frame covers the
// rest. `bottom` is the frame's lowest row counted from the window's bottom.
void clearBars(const FrameRect& rect, int bottom, int width, int height) {
    const int top = bottom + rect.height;
    const int right = rect.x + rect.width;
    const FrameRect bars[] = {{0, 0, rect.x, height},
                              {right, 0, width - right, height},
                              {rect.x, 0, rect.width, bottom},
                              {rect.x, top, rect.width, height - top}};
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    for (const FrameRect& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        glScissor(bar.x, bar.y, bar.width, bar.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

// The frame's texture as one quad over its place, sampled sharp or smooth, nothing blended.
// The drawing state it changes is the sprite batch's to set again (the display forgets it
// after every flip); the view and the viewport are the frame's again afterwards.
void drawFrameQuad(const FrameRect& rect, int bottom) {
    const auto& f = frame();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(rect.x, bottom, rect.width, rect.height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, f.colour);
    useNearestSampling(false); // the texture's own filter
    const GLint filter = f.scaling.filter == ScaleFilter::smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// The frame scaled into the window's back buffer, letterboxed in black.
void copyFrameIntoWindow(const FrameRect& rect, int bottom, int width, int height) {
    auto& f = frame();
    f.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    clearBars(rect, bottom, width, height);
    drawFrameQuad(rect, bottom);
    f.gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, f.framebuffer);
}

// The frame's place in window points, from its place in drawable pixels (they differ on
// screens that scale the desktop).
bool frameOnWindow(FrameRect& rect) {
    if (frame().width <= 0) return false;
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    windowSize(windowWidth, windowHeight);
    drawableSize(width, height);
    if (width <= 0 || height <= 0) return false;
    const FrameRect onDrawable = frameOnDrawable();
    rect = {onDrawable.x * windowWidth / width, onDrawable.y * windowHeight / height,
            onDrawable.width * windowWidth / width, onDrawable.height * windowHeight / height};
    return rect.width > 0 && rect.height > 0;
}

} // namespace

bool createScaledFrame(int width, int height) {
    deleteScaledFrame();
    auto& f = frame();
    f.width = width;
    f.height = height;
    if (!loadFramebufferCalls(f.gl)) return false;
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits); // the window's, before the frame is bound
    f.windowLikeFrame = alphaBits == 0;
    glGenTextures(1, &f.colour);
    glBindTexture(GL_TEXTURE_2D, f.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colourFormat()), width, height, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    f.gl.genFramebuffers(1, &f.framebuffer);
    f.gl.bindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
    f.gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.colour, 0);
    if (f.gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        deleteScaledFrame();
        f.width = width;
        f.height = height;
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

void deleteScaledFrame() {
    auto& f = frame();
    if (f.framebuffer) {
        f.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        f.gl.deleteFramebuffers(1, &f.framebuffer);
    }
    if (f.colour) glDeleteTextures(1, &f.colour);
    const Scaling kept = f.scaling;
    f = FrameState{};
    f.scaling = kept;
}

void setScaling(const Scaling& scaling) {
    frame().scaling = scaling;
}

Scaling scaling() {
    return frame().scaling;
}

FrameRect frameOnDrawable() {
    int width = 0, height = 0;
    drawableSize(width, height);
    const auto& f = frame();
    return fitFrame(f.width, f.height, width, height, f.scaling.integerScale);
}

void presentScaledFrame() {
    auto& f = frame();
    int width = 0, height = 0;
    drawableSize(width, height);
    const FrameRect rect = frameOnDrawable();
    const int bottom = height - rect.y - rect.height; // OpenGL counts rows from the bottom
    if (!f.framebuffer) {
        if (f.width > 0) glViewport(rect.x, bottom, rect.width, rect.height);
        return;
    }
    const bool asItIs = windowShowsFrameAsItIs(width, height);
    if (f.drawingInWindow && !asItIs) takeFrameFromWindow();
    if (!f.drawingInWindow) copyFrameIntoWindow(rect, bottom, width, height);
    if (f.drawingInWindow != asItIs) drawInWindow(asItIs);
}

std::vector<std::uint32_t> readWindowPixels(const FrameRect& area) {
    auto& f = frame();
    int width = 0, height = 0;
    drawableSize(width, height);
    if (area.width <= 0 || area.height <= 0) return {};
    std::vector<unsigned char> rgba(static_cast<std::size_t>(area.width) * area.height * 4);
    if (f.framebuffer) f.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    readFromBackBuffer();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, height - area.y - area.height, area.width, area.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    if (f.framebuffer) f.gl.bindFramebuffer(GL_READ_FRAMEBUFFER, drawnInto());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width) * area.height);
    for (int row = 0; row < area.height; ++row) {
        const unsigned char* from =
            &rgba[static_cast<std::size_t>(area.height - 1 - row) * area.width * 4];
        for (int x = 0; x < area.width; ++x, from += 4) {
            pixels[static_cast<std::size_t>(row) * area.width + x] =
                (std::uint32_t{from[0]} << 16) | (std::uint32_t{from[1]} << 8) | from[2];
        }
    }
    return pixels;
}

void windowToFrame(int& x, int& y) {
    FrameRect rect;
    if (!frameOnWindow(rect)) return;
    x = areaToFrame(x, rect.x, rect.width, frame().width);
    y = areaToFrame(y, rect.y, rect.height, frame().height);
}

void frameToWindow(int& x, int& y) {
    FrameRect rect;
    if (!frameOnWindow(rect)) return;
    x = frameToArea(x, rect.x, rect.width, frame().width);
    y = frameToArea(y, rect.y, rect.height, frame().height);
}

} // namespace platform
