#pragma once
// Text as vector outlines, in the one font family of the content set.
#include <cairo.h>

inline constexpr const char* kFontFamily = "DejaVu Sans";

struct Font {
    const char* family = kFontFamily;
    bool bold = true;
    double size = 20;
};

// (x1, y1)-(x2, y2), x2 and y2 just past the last pixel.
struct Box {
    double x1, y1, x2, y2;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};

// Adds the text's outline to the path with the start of its baseline at (x, y).
void textPath(cairo_t* cr, const char* text, const Font& font, double x, double y);
// The inked area of the text drawn at the origin.
Box inkBox(cairo_t* cr, const char* text, const Font& font);
// Adds the text's outline centred on cx with its baseline at y.
void centredTextPath(cairo_t* cr, const char* text, const Font& font, double cx, double y);
// Adds the text's outline scaled (never up) so that its ink fits the box, centred in it.
void fittedTextPath(cairo_t* cr, const char* text, const Font& font, const Box& box);
