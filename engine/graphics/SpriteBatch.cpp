/*
 * Gathers quads in one static batch and draws them with a single call, skipping OpenGL calls whose
 * effect is already in place. addQuad() flushes when a quad's state differs from that of the quads
 * waiting; flush() sets texture, blending and sampling, then draws. The held state is a copy of
 * what was last set through here, so OpenGL calls made elsewhere that alter it must be followed by
 * forgetState().
 */
#include "engine/graphics/SpriteBatch.h"

#include "engine/platform/video/NearestSampling.h"
#include "engine/platform/video/OpenGL.h"

#include <array>
#include <cstddef>
#include <optional>

namespace sprites {
namespace {

// Enough for the busiest frames in a few calls; a full batch is simply drawn.
constexpr std::size_t kMaxQuads = 1024;

// Stores the wanted value and answers whether OpenGL has to be called. An empty optional equals no
// value, so the first request after forgetState() counts as a change.
template <typename T> bool change(std::optional<T>& held, const T& wanted) {
    if (held == wanted) return false;
    held = wanted;
    return true;
}

// What was last set in OpenGL; empty where it is not known.
struct HeldState {
    std::optional<bool> texture2D;
    std::optional<bool> textureRectangle;
    // OpenGL keeps one binding per target, so switching targets leaves the other one's entry
    // valid.
    std::optional<GLuint> bound2D;
    std::optional<GLuint> boundRectangle;
    std::optional<bool> blending;
    std::optional<std::pair<GLenum, GLenum>> blendFactors;
    std::optional<bool> nearest;
};

struct Batch {
    // Quad q fills entries q * 4 to q * 4 + 3; 1024 quads take 4096 entries.
    std::array<Vertex, kMaxQuads * 4> vertices;
    std::size_t quads = 0;
    QuadState state;
    bool on = true;
    Colour colour;
    HeldState held;
};

Batch& batch() {
    static Batch instance;
    return instance;
}

void setCapability(std::optional<bool>& held, GLenum capability, bool on) {
    if (!change(held, on)) return;
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void draw(const Batch& b) {
    // The arrays are interleaved: each pointer starts at a member of the first vertex, and the
    // stride leads to the same member of the next.
    const Vertex& first = b.vertices[0];
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, &first.x);
    glTexCoordPointer(2, GL_FLOAT, stride, &first.u);
    glColorPointer(4, GL_FLOAT, stride, &first.colour.r);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(b.quads * 4));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace

void addQuad(const QuadState& state, const Vertex (&corners)[4]) {
    Batch& b = batch();
    // This must come before the state is overwritten, because flush() draws the waiting quads with
    // b.state.
    if (b.quads > 0 && !(b.state == state)) flush();
    b.state = state;
    for (std::size_t i = 0; i < 4; ++i) b.vertices[b.quads * 4 + i] = corners[i];
    ++b.quads;
    // Flushing at the limit keeps room for the next quad, which would otherwise start at entry
    // 4096, past the end.
    if (!b.on || b.quads == kMaxQuads) flush();
}

void flush() {
    Batch& b = batch();
    if (b.quads == 0) return;
    useTexture(b.state.target, b.state.texture);
    useBlending(b.state.blending);
    if (change(b.held.nearest, b.state.nearest)) platform::useNearestSampling(b.state.nearest);
    draw(b);
    b.quads = 0;
}

void setBatching(bool on) {
    flush();
    batch().on = on;
}

const Colour& colour() {
    return batch().colour;
}

void setColour(const Colour& colour) {
    batch().colour = colour;
}

void useTexture(std::uint32_t target, std::uint32_t texture) {
    HeldState& held = batch().held;
    const bool rectangle = target == GL_TEXTURE_RECTANGLE_ARB;
    // The other target first: a target switched off and on again would have the driver
    // check its texture afresh.
    if (rectangle) {
        setCapability(held.texture2D, GL_TEXTURE_2D, false);
        setCapability(held.textureRectangle, GL_TEXTURE_RECTANGLE_ARB, true);
    } else {
        setCapability(held.textureRectangle, GL_TEXTURE_RECTANGLE_ARB, false);
        setCapability(held.texture2D, GL_TEXTURE_2D, true);
    }
    if (change(rectangle ? held.boundRectangle : held.bound2D, GLuint{texture})) {
        glBindTexture(target, texture);
    }
}

void useNoTexture() {
    HeldState& held = batch().held;
    setCapability(held.texture2D, GL_TEXTURE_2D, false);
    setCapability(held.textureRectangle, GL_TEXTURE_RECTANGLE_ARB, false);
}

void useBlending(Blending blending) {
    HeldState& held = batch().held;
    setCapability(held.blending, GL_BLEND, blending.on);
    // The factors are left alone while blending is off, so switching it on again with the same
    // pair needs no glBlendFunc.
    if (blending.on && change(held.blendFactors,
                              std::pair<GLenum, GLenum>(blending.source, blending.destination))) {
        glBlendFunc(blending.source, blending.destination);
    }
}

void forgetState() {
    Batch& b = batch();
    // Waiting quads are dropped undrawn; the batching mode and the tint stay.
    b.quads = 0;
    b.held = {};
}

} // namespace sprites
