#pragma once
// A picture being drawn: a cairo ARGB surface with its drawing context.
#include <cairo.h>
#include <cstdint>
#include <functional>

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// Straight (not premultiplied) 8-bit pixel, as the picture files store it.
struct Pixel {
    std::uint8_t r, g, b, a;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const;
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    Pixel pixel(int x, int y) const;
    // Replaces every pixel with the colour the function gives for it.
    void paintPixels(const std::function<Color(int x, int y)>& colorAt);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
