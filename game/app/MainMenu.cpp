/*
 * Runs the main menu between a fade up to white and a fade down to black. Keys, pad and pointer
 * all change one shared item number in theApp, and that number is how the choice reaches the
 * caller, since nothing is returned. Options open from within the loop and come back to it; other
 * confirmed items fade the logo out and end it. A quit request or a long enough idle spell ends it
 * as well.
 */
#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/AttractDemo.h"
#include "game/app/KeysLine.h"
#include "game/app/Music.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"

namespace {

// The replays' item, below Quit: the pointer chooses it from y 545 on, short of the keys line
// at 582.
constexpr int kReplaysItem = 4;
constexpr int kReplaysBottom = 577;

struct MenuItemLabel {
    float x1, y1, x2, y2; // in the items picture
    int x, y;             // on the screen
};

constexpr MenuItemLabel kItemLabels[] = {
    {0, 0, 112, 37, 344, 450},
    {0, 38, 112, 65, 344, 488},
    {0, 66, 112, 96, 344, 516},
    {0, 97, 112, 124, 344, 548},
};
// The items not selected and the engine's mark stay readable on the white, at 3:1 or more,
// and still lighter than the item selected.
constexpr float kFadedAlpha = 0.65f;

constexpr float kScreenFadeStep = 0.04f;
constexpr float kLogoFadeStep = 0.1f;
constexpr std::int32_t kClickVolume = 80;

struct MenuPictures {
    KGraphic items;
    KGraphic logo;
    KGraphic makerLogo;
    KGraphic engineLogo;

    MenuPictures() {
        items.loadPicture(makePath("data\\gfx\\plopq.bmp"), true, true);
        items.setRepeat(false);
        logo.loadPicture(makePath("data\\gfx\\logo1.bmp"), true, true);
        logo.setRepeat(false);
        makerLogo.loadPicture(makePath("data\\gfx\\morwynd.bmp"), true, true);
        makerLogo.setRepeat(false);
        engineLogo.loadPicture(makePath("data\\gfx\\vrx.bmp"), true, true);
    }
};

// The sign of the step picks the end to stop at. With a step of 0.04 a full fade takes about 25
// frames, and at least one frame is shown even when a quit is already requested.
void fadeScreen(float from, float step) {
    float brightness = from;
    do {
        KGraphic::setView(0, 0, 0, 1, true);
        KGraphic::setClearColor(brightness, brightness, brightness, 1);
        theDisplay->flip(true);
        brightness += step;
    } while ((step > 0 ? brightness < 1 : brightness > 0) && !theDisplay->isQuitRequested());
}

void toggleFullScreen() {
    // From what the display shows: Alt+Enter may have switched it since the last F.
    theApp.fullScreenToggle = !theDisplay->isFullScreen();
    theDisplay->setFullScreen(theApp.fullScreenToggle);
    // Without this wait a held F would switch the mode again in every menu frame.
    waitWhile([] { return KControls::isKeyDown(keys::kF); });
}

// Wraps at both ends: down from 4 gives 5 and so 1, up from 1 gives 0 and so 4.
void stepItem(int direction) {
    theApp.menuItem += direction;
    if (theApp.menuItem > kReplaysItem) theApp.menuItem = 1;
    if (theApp.menuItem < 1) theApp.menuItem = kReplaysItem;
    sounds.gotBonus->play();
}

// The logo shrinks into place as it appears, from nearly twice its size down to its own at an
// alpha of 1, and grows again on leaving.
void drawLogo(KGraphic& logo, float alpha) {
    const int w = static_cast<int>(logo.getWidth() - 1);
    const int h = static_cast<int>(logo.getHeight() - 1);
    logo.blitEx(1, 1, static_cast<float>(w), static_cast<float>(h), (800 - w) / 2 + 20,
                (600 - h) / 2 - 50, 0, 2 - alpha, alpha);
}

void drawItemsAndLogos(MenuPictures& pictures) {
    for (int item = 1; item <= kReplaysItem; ++item) {
        const MenuItemLabel& label = kItemLabels[item - 1];
        const float alpha = item == theApp.menuItem ? 1 : kFadedAlpha;
        pictures.items.blitEx(label.x1, label.y1, label.x2, label.y2, label.x, label.y, 0, 1,
                              alpha);
    }
    const int makerWidth = static_cast<int>(pictures.makerLogo.getWidth());
    const int makerHeight = static_cast<int>(pictures.makerLogo.getHeight());
    pictures.makerLogo.blitOpaque(0, 0, static_cast<float>(makerWidth),
                                  static_cast<float>(makerHeight), 800 - makerWidth,
                                  600 - makerHeight);
    const int engineHeight = static_cast<int>(pictures.engineLogo.getHeight());
    pictures.engineLogo.blitEx(0, 0, pictures.engineLogo.getWidth(),
                               static_cast<float>(engineHeight), 0, 600 - engineHeight, 0, 1,
                               kFadedAlpha);
    drawKeysLine("Up/Down to choose, Return to go, Escape for Quit", KeysLineGround::light);
}

// Keys and fire confirm anywhere, a click only around the labels. This area is a little larger
// than the one in itemUnderPointer(): a click at x 340 confirms the item already selected.
bool isMenuConfirmHeld() {
    if (isConfirmKeyHeld()) return true;
    if (!KControls::isMouseDown()) return false;
    const int x = KControls::getMouseX();
    const int y = KControls::getMouseY();
    return x > 332 && x < 460 && y > 455 && y < kReplaysBottom;
}

// The item under the pointer, or 0.
int itemUnderPointer(int x, int y) {
    if (x <= 345 || x >= 460) return 0;
    if (y > 457 && y < 484) return 1;
    if (y >= 484 && y < 513) return 2;
    if (y >= 513 && y < 545) return 3;
    if (y >= 545 && y < kReplaysBottom) return kReplaysItem;
    return 0;
}

void runMenuFrames(MenuPictures& pictures) {
    float logoAlpha = 0;
    bool leaving = false;
    PressDetector down;
    PressDetector up;
    // An Escape still held from the screen before is not a press.
    PressDetector back(true);
    // No position on the screen equals -1, so the first frame counts as a movement and selects an
    // item the pointer already rests on. After that a resting pointer leaves the keys' choice
    // alone.
    int lastMouseX = -1;
    int lastMouseY = -1;
    IdleFrames idle;
    for (;;) {
        if (KControls::isKeyDown(keys::kF)) toggleFullScreen();
        KGraphic::setView(0, 0, 0, 1, true);
        if (!leaving) {
            logoAlpha = logoAlpha < 1 ? logoAlpha + kLogoFadeStep : 1;
        } else {
            // Leaving runs the logo's fade backwards, and the loop ends once alpha falls below 0.
            if (logoAlpha >= 0) logoAlpha -= kLogoFadeStep;
            if (logoAlpha < 0) return;
        }

        const bool pad = gamepadEnabled();
        if (down.pressed(KControls::isKeyDown(keys::kDown) || (pad && KControls::isJoyDown(0)))) {
            stepItem(+1);
        }
        if (up.pressed(KControls::isKeyDown(keys::kUp) || (pad && KControls::isJoyUp(0)))) {
            stepItem(-1);
        }
        // Escape only moves the selection to Quit; it takes a confirm to go there.
        if (back.pressed(isBackHeld()) && theApp.menuItem != 3) {
            theApp.menuItem = 3;
            sounds.gotBonus->play();
        }

        KGraphic::resetView();
        drawLogo(pictures.logo, logoAlpha);
        if (!leaving && logoAlpha >= 1) drawItemsAndLogos(pictures);

        if (isMenuConfirmHeld()) {
            if (theApp.menuItem == 2) {
                runOptions();
                // Coming back from the options fades the logo in afresh and restarts the idle
                // count, so time spent there doesn't bring on the demo.
                logoAlpha = 0;
                idle = {};
            } else {
                leaving = true;
                // Confirm is read as held, not as pressed. The next frame's alpha is already about
                // 0.9, so a button kept down doesn't repeat the sounds.
                if (logoAlpha >= 1) {
                    sounds.gotBonus->setVolume(kClickVolume);
                    sounds.gotBonus->play();
                    sounds.razor2->play();
                }
            }
        }
        drawPointer();

        const int x = KControls::getMouseX();
        const int y = KControls::getMouseY();
        if (x != lastMouseX || y != lastMouseY) {
            // Off the labels the result is 0 and the selection stays. This comes after the confirm
            // test, so a click acts on the item selected before this frame's movement.
            if (const int item = itemUnderPointer(x, y)) theApp.menuItem = item;
        }
        lastMouseX = x;
        lastMouseY = y;

        theDisplay->flip(true);
        if (theDisplay->isQuitRequested()) return;
        // An idle spell never interrupts a menu already on its way out. The flag tells the caller
        // that no item was chosen.
        if (idle.frame() && !leaving && !theApp.demosUnplayable) {
            theApp.attractDue = true;
            return;
        }
    }
}

} // namespace

void runMainMenu() {
    silenceLoops();
    playMusic(makePath("data\\audio\\intro.ogg"));
    {
        // The block releases the menu's pictures before the closing fade, which needs none of
        // them.
        MenuPictures pictures;
        sounds.razor2->play();
        fadeScreen(0, kScreenFadeStep);
        KGraphic::setClearColor(1, 1, 1, 1);
        runMenuFrames(pictures);
        KGraphic::setClearColor(0, 0, 0, 1);
    }
    fadeScreen(1, -kScreenFadeStep);
    sounds.gotBonus->setVolume(kClickVolume);
    // There may be no current music, hence the test.
    if (sounds.currentMusic) sounds.currentMusic->setVolume(100);
}
