// WebGL 1 under the emulation of the fixed pipeline: an ES 2 context, textures stored as given, no
// glGetTexImage (a texture is read through a framebuffer it is attached to) and one buffer
// to read from.
#define GL_GLEXT_PROTOTYPES // before the first OpenGL header
#include "engine/platform/video/GLProfile.h"

#include <GL/glext.h>
#include <SDL.h>

namespace platform {

// The emulation runs on a WebGL 1 context, which the video system makes as OpenGL ES 2.
void requestContextProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// WebGL stores texels as they are given.
GLint textureStorage(GLint) {
    return GL_RGBA;
}

void readBoundTexture(int width, int height, std::uint8_t* rgba) {
    GLint texture = 0, previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<GLuint>(texture), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &reader);
}

void readFromBackBuffer() {}

} // namespace platform
