#pragma once
// How a sprite reads over a ground: the contrast ratio between the mean relative luminance of
// its opaque pixels, blended as the game blends them, and that of the ground just around it.
#include <string>
#include <vector>

// Straight (not premultiplied) colour, 0..1, as the picture files store it.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; // rows top first

    Image() = default;
    Image(int w, int h, Rgba fill = {});
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The pixel of a tile that repeats in both directions.
    const Rgba& wrapped(int x, int y) const;
};

struct Rect {
    int x1, y1, x2, y2; // (x2, y2) just outside
};

// Decodes a picture through the engine's decoder, by its extension; false when it cannot.
bool loadImage(const std::string& path, Image& image);
Image crop(const Image& image, const Rect& rect);
// The base with every colour scaled, then the layer blended over it by its alpha: how the
// game draws a tile over another (both the same size).
Image layered(const Image& base, float baseBrightness, const Image& layer);

// The sheet's effects add their light (weighted by alpha); aliens and a few shots cover.
enum class Blend { additive, normal };

struct Sprite {
    Image picture;
    Blend blend = Blend::normal;
    float opacity = 1;
};

double relativeLuminance(const Rgba& colour);
double contrastRatio(double luminance1, double luminance2);

// The ratio for the sprite's top-left corner at (x, y) of the tiled ground. Its opaque pixels
// are those with at least half its highest alpha; the ground around it is the band of
// kAroundWidth pixels outside its box plus the clear pixels inside.
inline constexpr int kAroundWidth = 3;
double placementContrast(const Image& ground, const Sprite& sprite, int x, int y);

// Width and height of the box round the pixels with at least half the highest alpha.
struct Extent {
    int width = 0, height = 0;
};
Extent opaqueExtent(const Image& picture);

// The sprite placed on a grid across the whole ground.
struct ContrastFigure {
    double low = 0;    // nine placements in ten reach at least this
    double median = 0; // half of them reach this
};
ContrastFigure measureContrast(const Image& ground, const Sprite& sprite);
