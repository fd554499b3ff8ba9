#pragma once
// The pictures' quads gathered into runs of one texture, blending and sampling each, every run
// drawn with one call when anything else is to be drawn or read; and the OpenGL state of the
// drawing operations, set only where it changes. A quad joins an earlier run of its kind when
// it overlaps none of the quads of the runs begun since, so the picture is the one that
// drawing quad by quad in order gives, while effects and aliens drawn in turn keep to a few
// calls.
#include <cstdint>

namespace sprites {

struct Blending {
    bool on = false;
    std::uint16_t source = 0;
    std::uint16_t destination = 0;
    bool operator==(const Blending&) const = default;
};

struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// One corner of a quad: its place in view coordinates, its texture coordinates and the
// colour that modulates the texture there.
struct Vertex {
    float x;
    float y;
    float u;
    float v;
    Colour colour;
};

// What a quad is drawn from and how.
struct QuadState {
    std::uint32_t target = 0; // the texture's target
    std::uint32_t texture = 0;
    Blending blending;
    // Nearest sampling, edges clamped, whatever the texture's filter: for quads that map
    // texels to pixels one to one, where smooth filtering samples texel centres and gives the
    // same colours.
    bool nearest = false;
    bool operator==(const QuadState&) const = default;
};

// Adds a quad (corners in drawing order). Every quad gathered before that it overlaps is drawn
// before it.
void addQuad(const QuadState& state, const Vertex (&corners)[4]);
// Draws the quads gathered so far. Everything that draws otherwise, changes the view or a
// texture, or reads pixels back calls it first.
void flush();
// Off: every quad is drawn as soon as it is added, one call each.
void setBatching(bool on);

// The colour that tints the quads added next (opaque white at first).
const Colour& colour();
void setColour(const Colour& colour);

// The picture's target alone enabled, its texture bound; both targets off; the blending.
// Each touches OpenGL only where its state differs from what was set last.
void useTexture(std::uint32_t target, std::uint32_t texture);
void useNoTexture();
void useBlending(Blending blending);
// After a new context or OpenGL calls made elsewhere: nothing gathered is kept and the next
// state is set in full.
void forgetState();

} // namespace sprites
