/*
 * Remembers the smoothing choice and writes it to the textures currently bound to the two targets.
 */
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/platform/Backend.h"
#include "engine/platform/video/OpenGL.h"

#include <initializer_list>

namespace {
bool smoothingOn = false;
}

void KGraphic::setSmoothing(bool on) {
    smoothingOn = on;
    // The choice is stored before this return, so smoothing() reports it even when nothing is
    // drawn.
    if (platform::headless()) return;
    sprites::flush(); // the quads gathered keep the filter they were drawn with
    const GLint filter = on ? GL_LINEAR : GL_NEAREST;
    for (const GLenum target : {GLenum(GL_TEXTURE_2D), GLenum(GL_TEXTURE_RECTANGLE_ARB)}) {
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    }
}

bool KGraphic::smoothing() {
    return smoothingOn;
}
