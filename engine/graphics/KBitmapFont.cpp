/*
 * Draws and measures text by looking characters up in the glyph table and blitting their
 * rectangles from the font picture. Numbers and centred text end in drawText, which moves the pen
 * by the same sum that getTextWidth adds up, so the two must change together. Characters missing
 * from the table take no room.
 */
#include "engine/graphics/KBitmapFont.h"

#include "engine/graphics/KGraphic.h"
#include "engine/platform/Backend.h"

#include <cstdio>
#include <new>

KBitmapFont::KBitmapFont(const char* picturePath, const KGlyph* glyphTable)
    : picture_(new (std::nothrow) KGraphic) {
    if (!picture_) return;
    picture_->loadPicture(picturePath, true, true);
    glyphs_ = glyphTable;
}

// Defined here, where KGraphic is a complete type, because unique_ptr needs that to delete it.
KBitmapFont::~KBitmapFont() = default;

void KBitmapFont::setAlpha(float alpha) {
    alpha_ = alpha;
}

int KBitmapFont::findGlyph(char character) const {
    if (!picture_ || !glyphs_) return -1;
    for (int i = 0; glyphs_[i].character != 0; ++i) {
        if (glyphs_[i].character == character) return i;
    }
    return -1;
}

void KBitmapFont::drawText(const char* text, int x, int y, int spacing) {
    if (!picture_ || !text || !*text || platform::drawsNothing()) return;
    if (alpha_ != 1) KGraphic::setColor(1, 1, 1, alpha_);
    for (const char* c = text; *c; ++c) {
        const int index = findGlyph(*c);
        if (index < 0) continue;
        const KGlyph& glyph = glyphs_[index];
        // Table corners are inclusive, blit's right and bottom are not: x1 = 10 and x2 = 17 become
        // 10 to 18, 8 pixels.
        picture_->blit(glyph.x1, glyph.y1, glyph.x2 + 1, glyph.y2 + 1, x, y);
        x += glyph.advance + spacing;
    }
    KGraphic::setColor(1, 1, 1, 1);
}

int KBitmapFont::getTextWidth(const char* text, int spacing) const {
    if (!picture_ || !glyphs_ || !text || !*text) return -1;
    int width = 0;
    for (const char* c = text; *c; ++c) {
        const int index = findGlyph(*c);
        if (index >= 0) width += glyphs_[index].advance + spacing;
    }
    return width;
}

void KBitmapFont::drawCentered(const char* text, int x1, int x2, int y, int spacing) {
    if (platform::headless()) return; // nothing to measure for
    const int width = getTextWidth(text, spacing);
    // A text 60 wide between 100 and 200 starts at 100 + 40 / 2 = 120.
    if (width > 0) drawText(text, x1 + (x2 - x1 - width) / 2, y, spacing);
}

void KBitmapFont::drawNumber(std::int32_t value, int x, int y, int spacing) {
    char text[256];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    drawText(text, x, y, spacing);
}
