#include "engine/platform/video/NearestSampling.h"

#include "engine/platform/video/OpenGL.h"

#include <GL/glext.h>
#include <SDL.h>

namespace platform {
namespace {

struct Sampler {
    SDL_GLContext context = nullptr; // the context the sampler belongs to
    GLuint name = 0;
    PFNGLBINDSAMPLERPROC bind = nullptr;
    PFNGLISSAMPLERPROC isSampler = nullptr;
};

template <typename Call> Call look(const char* name) {
    return reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
}

bool samplersOffered() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major); // left at 0 by drivers older than 3.0
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3) ||
           SDL_GL_ExtensionSupported("GL_ARB_sampler_objects");
}

// The sampler of the current context, made on first use in each context (a new context may
// come at the address of an old one, so the name is checked too).
Sampler* currentSampler() {
    static Sampler sampler;
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context) return nullptr;
    if (sampler.context == context && (!sampler.name || sampler.isSampler(sampler.name))) {
        return sampler.name ? &sampler : nullptr;
    }
    sampler = {context, 0, look<PFNGLBINDSAMPLERPROC>("glBindSampler"),
               look<PFNGLISSAMPLERPROC>("glIsSampler")};
    const auto gen = look<PFNGLGENSAMPLERSPROC>("glGenSamplers");
    const auto parameter = look<PFNGLSAMPLERPARAMETERIPROC>("glSamplerParameteri");
    if (!samplersOffered() || !gen || !parameter || !sampler.bind || !sampler.isSampler) {
        return nullptr;
    }
    gen(1, &sampler.name);
    parameter(sampler.name, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    parameter(sampler.name, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A sampler replaces the texture's wrapping too; rectangle textures take only this one.
    parameter(sampler.name, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    parameter(sampler.name, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler.name ? &sampler : nullptr;
}

} // namespace

bool useNearestSampling(bool on) {
    Sampler* sampler = currentSampler();
    if (!sampler) return false;
    sampler->bind(0, on ? sampler->name : 0);
    return true;
}

} // namespace platform
