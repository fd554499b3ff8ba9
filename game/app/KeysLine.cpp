/*
 * Centres a line by its measured width, so 300 pixels of text start at x 250. The view is reset
 * first, and on dark ground the shadow goes down before the text.
 */
#include "game/app/KeysLine.h"

#include "engine/graphics/KGraphic.h"
#include "game/app/AppState.h"
#include "game/app/NarrowText.h"

void drawKeysLine(const char* text, KeysLineGround ground, int y) {
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    const int x = (800 - narrowTextWidth(*font, text, 0)) / 2;
    KGraphic::resetView();
    if (ground == KeysLineGround::light) {
        // #595959 on white: 7:1.
        drawNarrowText(*font, text, x, y, 0, {0.35f, 0.35f, 0.35f, 1});
    } else {
        drawNarrowText(*font, text, x + 1, y + 1, 0, {0, 0, 0, 0.7f});
        drawNarrowText(*font, text, x, y, 0, {0.86f, 0.86f, 0.82f, 1});
    }
}
