#pragma once
#include "engine/graphics/KGlyph.h"

#include <cstdint>
#include <memory>

class KGraphic;

// Text drawn glyph by glyph from a font picture, laid out by a glyph table the caller keeps.
class KBitmapFont {
public:
    // Loads the font picture; glyphTable ends with a record whose character is 0 and must
    // outlive the font.
    KBitmapFont(const char* picturePath, const KGlyph* glyphTable);
    ~KBitmapFont();
    KBitmapFont(const KBitmapFont&) = delete;
    KBitmapFont& operator=(const KBitmapFont&) = delete;

    // Opacity of the text drawn next, 0..1.
    void setAlpha(float alpha);
    // Top-left of the first glyph at (x, y); spacing is added after every glyph.
    void drawText(const char* text, int x, int y, int spacing);
    void drawCentered(const char* text, int x1, int x2, int y, int spacing);
    void drawNumber(std::int32_t value, int x, int y, int spacing);
    // Pen advance of the whole text including the last spacing, or -1 for no text.
    int getTextWidth(const char* text, int spacing) const;
    // Index of the first glyph record for the character, or -1.
    int findGlyph(char character) const;

private:
    std::unique_ptr<KGraphic> picture_;
    const KGlyph* glyphs_ = nullptr;
    float alpha_ = 1;
};
