/*
 * Shows three difficulties side by side and stores the chosen one straight in the preferences, so
 * no separate result is handed back. A set of pictures and best scores is loaded once, a frame
 * loop reads pointer, keys and pad and redraws, and a fade to black follows unless the player
 * backed out. Selection works in every frame, even while the opening fade still covers the labels.
 */
#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/graphics/KBitmapFont.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/ChallengeChoice.h"
#include "game/app/KeysLine.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SoundState.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayListing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

struct Cover {
    float x1, y1, x2, y2;
};

// The labels not chosen are covered in black: eagle, tiger, dragon from left to right.
constexpr Cover kEagleCover = {27, 494, 212, 588};
constexpr Cover kTigerCover = {323, 495, 498, 573};
constexpr Cover kDragonCover = {563, 493, 790, 573};
// Indexed by difficulty - 1, each row holding the two labels to hide. Difficulty 2 takes row 1,
// which covers dragon and eagle and leaves tiger visible.
constexpr Cover kCovers[3][2] = {
    {kTigerCover, kDragonCover},
    {kDragonCover, kEagleCover},
    {kTigerCover, kEagleCover},
};

constexpr int kScoreX[3] = {117, 366, 663};
constexpr int kScoreY = 3;
constexpr float kFadeStep = 0.1f;
// Between the lines under the pictures and the labels.
constexpr int kKeysY = 460;

// The best score of the replays that count, for the scene and skill set, by difficulty; none
// before the first game of a list.
std::array<std::optional<std::int32_t>, 3> playersBest() {
    const Preferences& p = theApp.preferences;
    // The replays are listed once and searched three times. A difficulty without a match keeps an
    // empty optional, which makes drawChoice() fall back on bestScoreEntry().
    const std::vector<ListedReplay> listed = listReplays(replaysFolder());
    std::array<std::optional<std::int32_t>, 3> best;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const auto top = bestOf(listed, std::clamp<int>(p.scene, 1, 2), difficulty, p.skill, 1);
        if (!top.empty())
            best[static_cast<std::size_t>(difficulty - 1)] = top[0]->header->finalScore;
    }
    return best;
}

struct DifficultyPictures {
    KBitmapFont digits{makePath("data\\gfx\\rotw.tga"), kDigitFontGlyphs};
    KGraphic screen;
    KGraphic dark;
    // The player's own best of each difficulty, as the screen opened.
    std::array<std::optional<std::int32_t>, 3> best = playersBest();

    DifficultyPictures() {
        screen.loadPicture(makePath("data\\gfx\\ways.bmp"), true, true);
        dark.loadPicture(makePath("data\\gfx\\waysblack.bmp"), true, true);
    }
};

// The column under the pointer; the two borders select nothing.
int difficultyAt(int x) {
    // The borders 247 and 543 fail all three tests and give 0, which select() ignores.
    if (x < 247) return 1;
    if (x > 247 && x < 543) return 2;
    if (x > 543) return 3;
    return 0;
}

// Callers may pass the current difficulty plus or minus one unchecked: stepping left from 1 gives
// 0, which is dropped, so the choice stops at the ends instead of wrapping. Dropping an unchanged
// value keeps the sound from playing at every pointer movement within a column.
void select(int difficulty) {
    Preferences& preferences = theApp.preferences;
    if (difficulty < 1 || difficulty > 3 || difficulty == preferences.difficulty) return;
    preferences.difficulty = static_cast<std::int16_t>(difficulty);
    sounds.gotBonus->play();
}

// Size and opacity run against each other: a fade of 0.1 draws the picture at 1.9 times its size
// and almost transparent, a fade of 1 at its own size and opaque.
void drawDarkPicture(KGraphic& dark, float fade) {
    dark.blitEx(0, 0, 800, 600, 0, 0, 1, 2 - fade, fade);
}

// The stored difficulty must already be 1 to 3, since it indexes kCovers unchecked. The covers
// come last because they black out parts of the picture drawn first.
void drawChoice(DifficultyPictures& pictures) {
    Preferences& preferences = theApp.preferences;
    pictures.screen.blitOpaque(0, 0, 800, 600, 0, 0);
    const int scene = std::clamp<int>(preferences.scene, 1, 2);
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        // This tests whether a score exists, not its value, so an own best of 0 is still drawn.
        if (const auto& own = pictures.best[static_cast<std::size_t>(difficulty - 1)]) {
            pictures.digits.drawNumber(*own, kScoreX[difficulty - 1], kScoreY, 0);
        } else if (const std::int32_t* best =
                       bestScoreEntry(preferences, scene, difficulty, preferences.skill)) {
            pictures.digits.drawNumber(*best, kScoreX[difficulty - 1], kScoreY, 0);
        }
    }
    for (const Cover& cover : kCovers[preferences.difficulty - 1]) {
        KGraphic::drawRect(cover.x1, cover.y1, cover.x2, cover.y2, 0, 0, 0, 1);
    }
}

// True when the player left with Escape.
bool runChoiceFrames(DifficultyPictures& pictures) {
    // Only a change of x from here on selects a column. A pointer at rest would otherwise override
    // the arrow keys in every frame.
    int lastMouseX = KControls::getMouseX();
    // The press that opened this screen may still be held and would start the game at once.
    waitWhile(isConfirmHeld);
    PressDetector left;
    PressDetector right;
    ChallengeChoice challenge;
    float fade = 0;
    for (;;) {
        // This runs before the tests for back and confirm, and both are ignored while the
        // challenge is asking, so answering it cannot also leave the screen.
        if (challenge.frame()) return false;
        if (isBackHeld() && !challenge.asking()) return true;
        const int x = KControls::getMouseX();
        if (x != lastMouseX) select(difficultyAt(x));
        lastMouseX = x;

        const bool pad = gamepadEnabled();
        if (left.pressed(KControls::isKeyDown(keys::kLeft) || (pad && KControls::isJoyLeft(0)))) {
            select(theApp.preferences.difficulty - 1);
        }
        if (right.pressed(KControls::isKeyDown(keys::kRight) ||
                          (pad && KControls::isJoyRight(0)))) {
            select(theApp.preferences.difficulty + 1);
        }
        if (isConfirmHeld() && !challenge.asking()) return false;

        KGraphic::resetView();
        fade += kFadeStep;
        if (fade < 1) {
            drawDarkPicture(pictures.dark, fade);
        } else {
            // Held at 1, the fade passes 1 again at the next step, so the choice keeps being
            // drawn.
            fade = 1;
            drawChoice(pictures);
            drawKeysLine(ChallengeChoice::offered()
                             ? "Left/Right to choose, Return to play, C or Y for the weekly "
                               "challenge, Escape to go back"
                             : "Left/Right to choose, Return to play, Escape to go back",
                         KeysLineGround::dark, kKeysY);
            drawKeysLine(challenge.message().c_str(), KeysLineGround::dark, kKeysY + 14);
        }
        drawPointer();
        theDisplay->flip(true);
        // A quit request gives false just as a confirmed choice does; the result alone doesn't
        // tell them apart.
        if (theDisplay->isQuitRequested()) return false;
    }
}

void fadeOut(KGraphic& dark) {
    float fade = 1;
    do {
        KGraphic::setClearColor(0, 0, 0, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        drawDarkPicture(dark, fade);
        fade -= kFadeStep;
        theDisplay->flip(true);
    } while (fade > 0);
    // Two more frames without the picture leave both buffers of the double-buffered window black.
    for (int frame = 0; frame < 2; ++frame) {
        KGraphic::setView(0, 0, 0, 1, true);
        theDisplay->flip(true);
    }
    KGraphic::setClearColor(1, 1, 1, 1);
}

} // namespace

// Returns true only when the player backed out, and then at once, without the fade or the wait for
// release.
bool chooseDifficulty() {
    KControls::setMousePosition(50, 50);
    {
        DifficultyPictures pictures;
        if (runChoiceFrames(pictures)) return true;
        fadeOut(pictures.dark);
    }
    // The pictures are already released here. Waiting keeps the confirming press from reaching
    // whatever the caller runs next.
    waitWhile(isConfirmHeld);
    return false;
}
