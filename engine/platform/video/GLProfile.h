#pragma once
// Where the OpenGL under the window differs from desktop OpenGL: the context to ask for, the
// internal formats a texture may be given, reading a texture's texels back, and choosing the
// buffer that glReadPixels reads.
#include "engine/platform/video/OpenGL.h"

#include <cstdint>

namespace platform {

// Asks the video system for the kind of context the engine draws with, before the window.
void requestContextProfile();
// The internal format to store a texture given as GL_RGBA bytes in, for the one wanted.
GLint textureStorage(GLint wantedFormat);
// The texels of the bound 2-D texture's level 0, `width` x `height`, as RGBA rows.
void readBoundTexture(int width, int height, std::uint8_t* rgba);
// glReadPixels from here on reads the window's back buffer.
void readFromBackBuffer();

} // namespace platform
