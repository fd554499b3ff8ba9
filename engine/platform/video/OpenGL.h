#pragma once
// The one way into OpenGL for the rest of the engine: legacy 1.1 entry points plus the
// rectangle-texture constant, which every desktop driver understands.
#include <GL/gl.h>

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif
