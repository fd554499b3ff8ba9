// The three bitmap fonts: every glyph drawn inside the rectangle its glyph table gives.
#include "content/Content.h"
#include "content/Palette.h"
#include "engine/graphics/GlyphTables.h"

#include <algorithm>
#include <map>

namespace {

struct FontLook {
    Font font;
    // Glyphs stand on a common baseline per row (text fonts) or fill their boxes (digits).
    bool fillBoxes;
    Color top;
    Color bottom;
    double outline; // 0: none
    Color outlineColor;
};

struct Row {
    int top;
    int baseline;
};

// Rows of a sheet are the glyphs whose tops lie within a few pixels; the baseline of a row
// is where most of its glyphs end.
Row rowOf(const KGlyph* table, const KGlyph& glyph) {
    int top = glyph.y1;
    std::map<int, int> bottoms;
    for (const KGlyph* g = table; g->character != 0; ++g) {
        if (std::abs(g->y1 - glyph.y1) > 2) continue;
        top = std::min<int>(top, g->y1);
        ++bottoms[g->y2];
    }
    const auto most = std::max_element(bottoms.begin(), bottoms.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return {top, most->first + 1};
}

void drawGlyph(cairo_t* cr, const KGlyph* table, const KGlyph& glyph, const FontLook& look) {
    const char text[2] = {glyph.character, 0};
    const Box cell{double(glyph.x1), double(glyph.y1), double(glyph.x2 + 1), double(glyph.y2 + 1)};
    const double margin = look.outline * 0.5;
    const Box room{cell.x1 + margin, cell.y1 + margin, cell.x2 - margin, cell.y2 - margin};
    Font font = look.font;
    const Row row = rowOf(table, glyph);
    // Cap height of the family is about 0.73 of the size.
    font.size = (row.baseline - row.top - 2 * margin) / 0.73;
    const Box ink = inkBox(cr, text, font);
    if (ink.width() <= 0) return;

    double sx = std::min(1.2, room.width() / ink.width());
    double sy = 1;
    double ox = (room.x1 + room.x2) / 2 - (ink.x1 + ink.x2) / 2 * sx;
    double oy = row.baseline - margin;
    // Glyphs that would not fit standing on the baseline (tall ones, descenders in a short
    // box) fill their box's height instead; round letters may overshoot by a pixel.
    const bool fitsOnBaseline = oy + ink.y1 >= room.y1 - 1 && oy + ink.y2 <= room.y2 + 1;
    if (look.fillBoxes || !fitsOnBaseline) {
        sy = room.height() / ink.height();
        oy = room.y1 - ink.y1 * sy;
    }
    if (look.fillBoxes) {
        sx = room.width() / ink.width();
        ox = room.x1 - ink.x1 * sx;
    }

    cairo_save(cr);
    cairo_rectangle(cr, cell.x1, cell.y1, cell.width(), cell.height());
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, sx, sy);
    textPath(cr, text, font, 0, 0);
    cairo_restore(cr);
    if (look.outline > 0) strokeWith(cr, look.outlineColor, look.outline);
    fillLinear(cr, 0, cell.y1, look.top, 0, cell.y2, look.bottom);
    cairo_new_path(cr);
    cairo_restore(cr);
}

bool writeFont(Output& out, const char* name, int width, int height, const KGlyph* table,
               const FontLook& look) {
    Canvas canvas(width, height);
    for (const KGlyph* glyph = table; glyph->character != 0; ++glyph)
        if (glyph->character != ' ') drawGlyph(canvas.cr(), table, *glyph, look);
    return out.picture(name, canvas);
}

} // namespace

void addFontJobs(Jobs& jobs) {
    jobs.push_back({"game font", 1, [](Output& out) {
                        const FontLook look{{kFontFamily, true, 12}, false, rgb(0xffffff),
                                            rgb(0xffffff),           0,     {}};
                        return writeFont(out, "gfx/trebuchet.tga", 256, 128, kGameFontGlyphs, look);
                    }});
    jobs.push_back({"digit font", 1, [](Output& out) {
                        const FontLook look{{kFontFamily, true, 24}, true, rgb(0xfff2a8),
                                            palette::kAccent,        1.6,  rgb(0x5a1a08)};
                        return writeFont(out, "gfx/rotw.tga", 128, 32, kDigitFontGlyphs, look);
                    }});
    jobs.push_back({"effects font", 1, [](Output& out) {
                        const FontLook look{{kFontFamily, true, 12}, false, rgb(0xfffbe0),
                                            rgb(0xffa030),           1.2,   rgb(0x6a1c00)};
                        return writeFont(out, "gfx/fonte2.tga", 128, 128, kEffectsFontGlyphs, look);
                    }});
}
