/*
 * Desktop OpenGL needs little adapting, so most calls here pass straight through.
 */
#include "engine/platform/video/GLProfile.h"

#include <SDL.h>

namespace platform {

void requestContextProfile() {
    // Keeps glBegin and the matrix stacks, which drawing the scaled frame relies on.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

GLint textureStorage(GLint wantedFormat) {
    return wantedFormat;
}

// The texture's own size decides how much is written: `rgba` must hold all of level 0.
void readBoundTexture(int, int, std::uint8_t* rgba) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void readFromBackBuffer() {
    glReadBuffer(GL_BACK);
}

} // namespace platform
