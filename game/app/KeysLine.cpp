#include "game/app/KeysLine.h"

#include "engine/graphics/KGraphic.h"
#include "game/app/AppState.h"

void drawKeysLine(const char* text, KeysLineGround ground, int y) {
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    KGraphic::resetView();
    if (ground == KeysLineGround::light) {
        // #595959 on white: 7:1.
        KGraphic::setColor(0.35f, 0.35f, 0.35f, 1);
        font->drawCentered(text, 0, 800, y, 0);
    } else {
        KGraphic::setColor(0, 0, 0, 0.7f);
        font->drawCentered(text, 1, 801, y + 1, 0);
        KGraphic::setColor(0.86f, 0.86f, 0.82f, 1);
        font->drawCentered(text, 0, 800, y, 0);
    }
    KGraphic::setColor(1, 1, 1, 1);
}
