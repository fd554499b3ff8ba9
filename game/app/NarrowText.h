#pragma once
// Text in the game font with its words a narrow space apart: the font's own space is set wide
// for the level titles, and between the words of a line it reads as a double gap.
class KBitmapFont;

// What a space advances the pen by, in place of the font's own space.
inline constexpr int kNarrowSpace = 4;

struct TextShade {
    float r, g, b, a;
};

// Pen advance of the whole text, spacing added after every glyph and each space
// kNarrowSpace wide; 0 for no text.
int narrowTextWidth(const KBitmapFont& font, const char* text, int spacing);
// Top-left of the first glyph at (x, y), in the shade given; the colour is white again after.
void drawNarrowText(KBitmapFont& font, const char* text, int x, int y, int spacing,
                    TextShade shade);
