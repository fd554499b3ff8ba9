/*
 * Puts text on the current cairo path and measures its ink; nothing here paints, so filling or
 * stroking is up to the caller. Measuring and drawing set the font through the same helper, so
 * they agree on the outlines. The centred and fitted forms measure first, then shift the text's
 * origin by the middle of its ink.
 */
#include "tools/contentgen/Text.h"

#include <algorithm>

namespace {

void selectFont(cairo_t* cr, const Font& font) {
    cairo_select_font_face(cr, font.family, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    // Outlines independent of the machine's hinting settings keep the bytes the same.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

void textPath(cairo_t* cr, const char* text, const Font& font, double x, double y) {
    selectFont(cr, font);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
}

Box inkBox(cairo_t* cr, const char* text, const Font& font) {
    selectFont(cr, font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    return {extents.x_bearing, extents.y_bearing, extents.x_bearing + extents.width,
            extents.y_bearing + extents.height};
}

void centredTextPath(cairo_t* cr, const char* text, const Font& font, double cx, double y) {
    const Box ink = inkBox(cr, text, font);
    // Ink from 2 to 42 has its middle at 22, so with cx 100 the text starts at 78.
    textPath(cr, text, font, cx - (ink.x1 + ink.x2) / 2, y);
}

void fittedTextPath(cairo_t* cr, const char* text, const Font& font, const Box& box) {
    const Box ink = inkBox(cr, text, font);
    // Blank text has no ink and would divide by zero below.
    if (ink.width() <= 0 || ink.height() <= 0) return;
    // Ink of 200 by 20 in a box of 100 by 40 gives min(1, 0.5, 2) = 0.5.
    const double scale = std::min({1.0, box.width() / ink.width(), box.height() / ink.height()});
    cairo_save(cr);
    cairo_translate(cr, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
    cairo_scale(cr, scale, scale);
    textPath(cr, text, font, -(ink.x1 + ink.x2) / 2, -(ink.y1 + ink.y2) / 2);
    // The path is not part of cairo's saved state: the scaled outline stays while matrix and font
    // go back.
    cairo_restore(cr);
}
