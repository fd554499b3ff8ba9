#include "engine/graphics/SpriteBatch.h"

#include "engine/platform/video/NearestSampling.h"
#include "engine/platform/video/OpenGL.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace sprites {
namespace {

// Enough for the busiest frames in a few calls; a full run is simply drawn.
constexpr std::size_t kMaxQuads = 1024;
// Runs of quads of one state each, gathered side by side. A quad may join a run of its state
// begun earlier when it overlaps none of the quads of the runs begun since, as drawing it
// earlier than they are drawn then changes no pixel.
constexpr std::size_t kMaxRuns = 4;
// At most this many quads of the later runs are tried for an overlap; past them a quad begins
// a run of its own.
constexpr std::size_t kMaxOverlapTests = 256;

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

// The view rectangle a quad's pixels lie in, widened by a pixel so that quads that only touch
// count as overlapping.
struct Bounds {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    static Bounds of(const Vertex (&corners)[4]) {
        Bounds b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const Vertex& corner : corners) b.take(corner.x, corner.y);
        b.left -= 1;
        b.bottom -= 1;
        b.right += 1;
        b.top += 1;
        return b;
    }
    void take(float x, float y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    void take(const Bounds& other) {
        take(other.left, other.bottom);
        take(other.right, other.top);
    }
    bool overlaps(const Bounds& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

struct Run {
    std::array<Vertex, kMaxQuads * 4> vertices;
    std::array<Bounds, kMaxQuads> bounds;
    Bounds all; // every quad's bounds together
    std::size_t quads = 0;
    QuadState state;
};

struct Batch {
    std::array<Run, kMaxRuns> runs;
    std::size_t runCount = 0; // in drawing order
    bool on = true;
    Colour colour;
    HeldState held;
};

Batch& batch() {
    static Batch instance;
    return instance;
}

// Whether a quad drawn before every run from `first` on would cover a pixel that one of them
// covers; unknown counts as overlapping.
bool overlapsRunsFrom(const Batch& b, std::size_t first, const Bounds& quad) {
    std::size_t tested = 0;
    for (std::size_t r = first; r < b.runCount; ++r) {
        const Run& run = b.runs[r];
        if (!run.all.overlaps(quad)) continue;
        tested += run.quads;
        if (tested > kMaxOverlapTests) return true;
        for (std::size_t q = 0; q < run.quads; ++q) {
            if (run.bounds[q].overlaps(quad)) return true;
        }
    }
    return false;
}

// The run the quad joins without changing the picture, or none.
Run* runToJoin(Batch& b, const QuadState& state, const Bounds& quad) {
    for (std::size_t r = b.runCount; r-- > 0;) {
        Run& run = b.runs[r];
        if (!(run.state == state)) continue;
        if (run.quads == kMaxQuads || overlapsRunsFrom(b, r + 1, quad)) return nullptr;
        return &run;
    }
    return nullptr;
}

void setCapability(std::optional<bool>& held, GLenum capability, bool on) {
    if (!change(held, on)) return;
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void draw(const Run& b) {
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
    const Bounds quad = Bounds::of(corners);
    Run* run = runToJoin(b, state, quad);
    if (!run) {
        if (b.runCount == kMaxRuns) flush();
        run = &b.runs[b.runCount++];
        run->quads = 0;
        run->state = state;
        run->all = quad;
    }
    for (std::size_t i = 0; i < 4; ++i) run->vertices[run->quads * 4 + i] = corners[i];
    run->bounds[run->quads] = quad;
    run->all.take(quad);
    ++run->quads;
    if (!b.on) flush();
}

void flush() {
    Batch& b = batch();
    for (std::size_t r = 0; r < b.runCount; ++r) {
        const Run& run = b.runs[r];
        useTexture(run.state.target, run.state.texture);
        useBlending(run.state.blending);
        if (change(b.held.nearest, run.state.nearest)) {
            platform::useNearestSampling(run.state.nearest);
        }
        draw(run);
    }
    b.runCount = 0;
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
    b.runCount = 0;
    b.held = {};
}

} // namespace sprites
