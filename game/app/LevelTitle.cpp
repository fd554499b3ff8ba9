#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameMath.h"
#include "game/app/GameState.h"
#include "game/app/ScreenInput.h"
#include "game/ship/PlayerShip.h"

#include <cmath>

namespace {

constexpr float kTitleY = 280;
constexpr float kRightAngle = 1.57f;
// The title rests until its phase counter reaches this.
constexpr int kLeaveAt = 200;

bool skipHeld() {
    return KControls::isKeyDown(keys::kSpace) || KControls::isKeyDown(keys::kZ) ||
           KControls::isKeyDown(keys::kLeftCtrl) || KControls::isMouseDown();
}

// Eases in from the right edge; titleX only marks the progress.
void slideIn(float left) {
    const float span = 800 - left;
    if (left < game.titleX) {
        game.titleAngle += 0.029f;
        if (game.titleAngle >= kRightAngle) {
            game.titleX = left;
            game.titleAngle = kRightAngle;
        } else {
            game.titleX = left + span * gameSin(game.titleAngle);
        }
        drawShadowText(game.titleText, left + span * std::cos(game.titleAngle), kTitleY);
    } else {
        game.titleX = left;
        game.titlePhase = 1;
        drawShadowText(game.titleText, game.titleX, kTitleY);
    }
}

// Rests, then accelerates out to the left; fire sends it off at once.
void restAndLeave() {
    if (skipHeld()) game.titlePhase = kLeaveAt + 1;
    game.titlePhase += 1;
    if (game.titlePhase >= kLeaveAt) {
        game.titleX -= game.titleAngle;
        game.titleAngle += 0.5f;
    }
    drawShadowText(game.titleText, game.titleX, kTitleY);
}

} // namespace

void updateLevelTitle() {
    // The title waits for the background's change-over, and so does the scroll.
    if (!game.ship || game.ship->bgState != 2) return;
    if (game.titleX <= -800) {
        game.titleX = -800;
        return;
    }
    const KBitmapFont* font = theApp.gameFont.get();
    const int width = font ? font->getTextWidth(game.titleText, 0) : 0;
    const float left = static_cast<float>((800 - width) / 2);
    if (game.titlePhase == 0) {
        slideIn(left);
    } else {
        restAndLeave();
    }
}

void drawShadowText(const char* text, float x, float y) {
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    KGraphic::setColor(0, 0, 0, 0.6f);
    font->drawText(text, static_cast<int>(x - 1), static_cast<int>(y + 1), 0);
    KGraphic::setColor(1, 1, 0.94f, 1);
    font->drawText(text, static_cast<int>(x), static_cast<int>(y), 0);
    KGraphic::setColor(1, 1, 1, 1);
}
