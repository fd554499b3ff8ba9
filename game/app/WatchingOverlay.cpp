/*
 * Hooks the watching marks into the display and runs the card that ends a replay. The overlay
 * object hands the display a callback to its own draw(), which counts frames to know when the key
 * hints are over, and takes it away again when destroyed. The end card is separate: it runs its
 * own loop and returns once it is dismissed.
 */
#include "game/app/WatchingOverlay.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "game/app/AppState.h"
#include "game/app/KeysLine.h"
#include "game/app/ScreenInput.h"
#include "game/app/WatchStrip.h"

#include <cstdio>

namespace {

// Small and faint in the bottom-left corner, over whatever the frame drew.
void drawMark(const char* text) {
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    KGraphic::resetView();
    KGraphic::setColor(1, 1, 1, 0.6f);
    font->drawText(text, 14, 566, 2);
    KGraphic::setColor(1, 1, 1, 1);
}

// Below the watcher's strip, clear of the play's own text.
constexpr int kHintY = 72;

} // namespace

// The callback holds `this`, so the object must stay in place while registered. Verifying
// registers nothing, and the destructor makes the same test so that it does not clear an overlay
// it never set.
WatchingOverlay::WatchingOverlay(Watching watching) : watching_(watching) {
    if (watching_ != Watching::verify) theDisplay->setOverlay([this] { draw(); });
}

WatchingOverlay::~WatchingOverlay() {
    if (watching_ != Watching::verify) theDisplay->setOverlay(nullptr);
}

void WatchingOverlay::draw() {
    // Counted before the test below, so the hints show on draws 1 to 357 (5000 / 14, rounded
    // down).
    ++frames_;
    if (watching_ == Watching::demo) {
        drawMark("DEMO");
        return;
    }
    drawMark("REPLAY");
    if (frames_ <= kWatchingHintFrames) {
        drawKeysLine("Space pause, Up and Down speed, Left and Right ten seconds, Enter take "
                     "over, Escape or Back to leave",
                     KeysLineGround::dark, kHintY);
    }
}

void showReplayEndCard(const PlaybackResult& result) {
    char title[64] = "End of the replay";
    char text[64];
    std::snprintf(text, sizeof text, "Score %d", result.score);
    // A departure frame of 0 means the replay ran to its end; otherwise both lines are replaced,
    // and the score is not shown.
    if (result.departedAt != 0) {
        char time[16];
        formatPlayTime(result.departedAt, time);
        std::snprintf(title, sizeof title, "The replay departs from the game at %s", time);
        std::snprintf(text, sizeof text, "What it recorded after that cannot be shown");
    }
    bool released = false;
    while (!theDisplay->isQuitRequested()) {
        const bool held = isAnythingHeld();
        // Tested before `released` is updated: the card needs one pass with nothing held, then a
        // later one with something held. A key kept down from the replay therefore cannot close
        // it.
        if (released && held) break;
        released = released || !held;
        KGraphic::setClearColor(0.04f, 0.06f, 0.12f, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        // Black is put back at once, so the card's dark blue does not stay as the clear colour for
        // later frames.
        KGraphic::setClearColor(0, 0, 0, 1);
        drawMark("REPLAY");
        if (KBitmapFont* font = theApp.gameFont.get()) {
            KGraphic::setColor(1, 1, 0.94f, 1);
            font->drawCentered(title, 0, 800, 262, 1);
            font->drawCentered(text, 0, 800, 292, 1);
            KGraphic::setColor(1, 1, 1, 1);
        }
        drawKeysLine("Any key to close", KeysLineGround::dark);
        theDisplay->flip(true);
    }
}
