#pragma once
// Nearest filtering on texture unit 0 whatever the bound texture's own filter, with edges
// clamped, through a sampler object of the current OpenGL context (OpenGL 3.3 or
// GL_ARB_sampler_objects).

namespace platform {

// On: texels are sampled nearest; off: each texture's own filter holds again. False when the
// driver offers no sampler objects (nothing changes then).
bool useNearestSampling(bool on);

} // namespace platform
