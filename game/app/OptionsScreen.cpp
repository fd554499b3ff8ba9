/*
 * Runs the options screen: a picture fades in, then each frame reads the mouse and the keys or
 * pad, changes the program's preferences in place, and draws the knobs, markers and focus frame
 * from them. There is no working copy and no cancel, so a change stays however the player leaves.
 * The mouse works by the fixed areas below, the keys by a focus held in OptionKeys, and both write
 * the same fields. runOptions wraps the loop: it first waits for the opening press to end, and
 * afterwards saves and waits for the leaving keys to be let go.
 */
#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/KeysLine.h"
#include "game/app/Preferences.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SoundState.h"

#include <algorithm>

namespace {

// Mouse areas in window pixels, both bounds included.
struct Area {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Marker {
    float x, y; // top-left of a 10 x 10 grey square
};

struct Choice {
    Area area;
    Marker marker;
};

// Skill n is at index n - 1, so a stored skill must be checked against 1..3 before it is used
// here.
constexpr Choice kSkills[3] = {
    {{345, 351, 383, 412}, {359, 406}},
    {{435, 351, 479, 412}, {452, 406}},
    {{532, 351, 573, 412}, {548, 406}},
};
constexpr Choice kScenes[2] = {
    {{343, 472, 443, 519}, {390, 515}},
    {{467, 472, 573, 519}, {510, 515}},
};
constexpr Area kMusicSlider = {351, 167, 552, 190};
constexpr Area kEffectsSlider = {351, 228, 552, 253};
constexpr Area kBack = {675, 501, 799, 599};
constexpr float kMusicKnobY = 172;
constexpr float kEffectsKnobY = 234;
constexpr float kKnobRightmost = 545;
constexpr float kFadeStep = 0.1f;
// A volume's step for each press of Left or Right.
constexpr int kVolumeStep = 5;

// The controls the keys and the pad move between, top to bottom, with the frame drawn round
// the one that has the focus.
enum class Control { music, effects, skill, scene, back };
// Must equal the number of Control values: it bounds the focus and sizes kFocusFrames, which is
// indexed in the same order.
constexpr int kControlCount = 5;
struct Frame {
    float x1, y1, x2, y2;
};
constexpr Frame kFocusFrames[kControlCount] = {
    {343, 161, 565, 197}, {343, 222, 565, 258}, {338, 344, 582, 422},
    {336, 466, 581, 526}, {677, 503, 798, 598},
};

void drawGrey(float x, float y) {
    KGraphic::drawRect(x, y, x + 10, y + 10, 0.5f, 0.5f, 0.5f, 1);
}

// Maps the slider's pixels to a volume by whole-number division: 351 gives 0, 451 gives 49 and 552
// gives 99. The top few values become 100 only when drawKnob runs.
std::int16_t sliderVolume(int x) {
    return static_cast<std::int16_t>((x - 350) * 100 / 203);
}

// The knob's left edge; a knob past its end stores the volume as full.
void drawKnob(std::int16_t& volume, float y) {
    float k = volume * 2.03f + 350;
    // A volume of 96 puts the knob at 544.88 and is kept; 97 gives 546.91 and turns into 100. A
    // key step must therefore bring a full volume down to 96 or lower, as 5 does with 95, or Left
    // could not move it from full.
    if (k > kKnobRightmost) {
        k = kKnobRightmost;
        volume = 100;
    }
    drawGrey(k, y);
}

bool isOptionsButtonHeld() {
    return KControls::isMouseDown() || KControls::isKeyDown(keys::kSpace) ||
           KControls::isKeyDown(keys::kZ) || KControls::isKeyDown(keys::kLeftCtrl) ||
           isPadFireHeld();
}

// Also the keys that leave the screen, so that the menu does not take them again.
bool isLeavingKeyHeld() {
    return isOptionsButtonHeld() || isConfirmKeyHeld() || isBackHeld();
}

// The volume must be a field of theApp.preferences: the master volumes are set from that record,
// so a reference to a copy would leave them at the old value.
void setVolume(std::int16_t& volume, int value) {
    volume = static_cast<std::int16_t>(std::clamp(value, 0, 100));
    Preferences& preferences = theApp.preferences;
    KSample::setMasterVolumes(preferences.musicVolume, preferences.effectsVolume);
}

void setChoice(std::int16_t& choice, int value, int last) {
    value = std::clamp(value, 1, last);
    // Compared after the clamp, so Right on skill 3 asks for 4, gets 3 and returns without a
    // sound.
    if (choice == value) return;
    choice = static_cast<std::int16_t>(value);
    sounds.gotBonus->play();
}

// Up and Down move the focus, Left and Right change what has it; Return or fire on the way
// back leaves, and Escape or Back leaves from anywhere, keeping what was set.
class OptionKeys {
public:
    // True when the player leaves.
    bool frame(Preferences& preferences) {
        const bool pad = gamepadEnabled();
        if (up_.pressed(KControls::isKeyDown(keys::kUp) || (pad && KControls::isJoyUp(0)))) {
            focus_ = std::max(focus_ - 1, 0);
        }
        if (down_.pressed(KControls::isKeyDown(keys::kDown) || (pad && KControls::isJoyDown(0)))) {
            focus_ = std::min(focus_ + 1, kControlCount - 1);
        }
        int step = 0;
        if (left_.pressed(KControls::isKeyDown(keys::kLeft) || (pad && KControls::isJoyLeft(0)))) {
            step = -1;
        }
        if (right_.pressed(KControls::isKeyDown(keys::kRight) ||
                           (pad && KControls::isJoyRight(0)))) {
            // When both directions are pressed in one frame, Right wins.
            step = +1;
        }
        if (step != 0) change(preferences, step);
        // Asked in each frame whatever has the focus, so that a Return already held while the
        // focus moves to back is not taken for a fresh press.
        const bool chosen = confirm_.pressed(isConfirmKeyHeld());
        return back_.pressed(isBackHeld()) || (chosen && control() == Control::back);
    }

    void drawFocus() const {
        const Frame& a = kFocusFrames[focus_];
        constexpr float r = 1, g = 0.62f, b = 0.2f;
        // The edges are 2-pixel strips drawn inward, so the frame's bounds are its outer size.
        KGraphic::drawRect(a.x1, a.y1, a.x2, a.y1 + 2, r, g, b, 1);
        KGraphic::drawRect(a.x1, a.y2 - 2, a.x2, a.y2, r, g, b, 1);
        KGraphic::drawRect(a.x1, a.y1, a.x1 + 2, a.y2, r, g, b, 1);
        KGraphic::drawRect(a.x2 - 2, a.y1, a.x2, a.y2, r, g, b, 1);
    }

private:
    Control control() const { return static_cast<Control>(focus_); }

    void change(Preferences& preferences, int step) const {
        switch (control()) {
        case Control::music:
            setVolume(preferences.musicVolume, preferences.musicVolume + step * kVolumeStep);
            break;
        case Control::effects:
            setVolume(preferences.effectsVolume, preferences.effectsVolume + step * kVolumeStep);
            break;
        case Control::skill:
            setChoice(preferences.skill, preferences.skill + step, 3);
            break;
        case Control::scene:
            // The direction alone picks the scene; the stored value plays no part.
            setChoice(preferences.scene, step < 0 ? 1 : 2, 2);
            break;
        case Control::back:
            break;
        }
    }

    int focus_ = 0;
    PressDetector up_;
    PressDetector down_;
    RepeatingPress left_;
    RepeatingPress right_;
    // Keys still held from the menu that opened the screen are not presses.
    PressDetector confirm_{true};
    PressDetector back_{true};
};

// Returns true when the back area was clicked.
bool handleClick(Preferences& preferences, int x, int y) {
    for (int skill = 1; skill <= 3; ++skill) {
        if (kSkills[skill - 1].area.contains(x, y) && preferences.skill != skill) {
            preferences.skill = static_cast<std::int16_t>(skill);
            sounds.gotBonus->play();
        }
    }
    if (kBack.contains(x, y)) return true;
    if (kMusicSlider.contains(x, y)) {
        preferences.musicVolume = sliderVolume(x);
        KSample::setMasterVolumes(preferences.musicVolume, preferences.effectsVolume);
    }
    if (kEffectsSlider.contains(x, y)) {
        preferences.effectsVolume = sliderVolume(x);
        KSample::setMasterVolumes(preferences.musicVolume, preferences.effectsVolume);
    }
    return false;
}

void runOptionFrames(KGraphic& picture) {
    Preferences& preferences = theApp.preferences;
    OptionKeys optionKeys;
    float fade = 0;
    for (;;) {
        KGraphic::resetView();
        picture.blitEx(0, 0, 800, 600, 0, 0, 0, 2 - fade, fade);
        fade += kFadeStep;
        if (fade > 1) {
            // Held at 1 so that the next step passes 1 again and this branch runs in each later
            // frame. Until the fade is over, no input is read here.
            fade = 1;
            const bool clicked = KControls::isMouseDown();
            const int x = KControls::getMouseX();
            const int y = KControls::getMouseY();
            // Input comes before the drawing, so the knobs and markers show this frame's change.
            if (clicked && handleClick(preferences, x, y)) return;
            if (optionKeys.frame(preferences)) return;
            drawKnob(preferences.musicVolume, kMusicKnobY);
            drawKnob(preferences.effectsVolume, kEffectsKnobY);
            if (clicked) {
                for (int scene = 1; scene <= 2; ++scene) {
                    if (kScenes[scene - 1].area.contains(x, y)) {
                        preferences.scene = static_cast<std::int16_t>(scene);
                    }
                }
            }
            // Anything but 1 counts as scene 2, which keeps the index below within kScenes. A
            // skill out of range is left as it is and gets no marker.
            if (preferences.scene != 1) preferences.scene = 2;
            const Marker scene = kScenes[preferences.scene - 1].marker;
            drawGrey(scene.x, scene.y);
            if (preferences.skill >= 1 && preferences.skill <= 3) {
                const Marker skill = kSkills[preferences.skill - 1].marker;
                drawGrey(skill.x, skill.y);
            }
            optionKeys.drawFocus();
            drawKeysLine("Up/Down to choose, Left/Right to change, Escape to go back",
                         KeysLineGround::dark);
            drawPointer();
        }
        theDisplay->flip(true);
        // Quitting takes the same way out as leaving, so runOptions still saves.
        if (theDisplay->isQuitRequested()) return;
    }
}

} // namespace

void runOptions() {
    sounds.gotBonus->play();
    {
        KGraphic picture;
        picture.loadPicture(makePath("data\\gfx\\options.bmp"), true, true);
        // The mouse is read as held, not as newly pressed, so a button still down from the menu
        // would act on whatever lies under the pointer.
        waitWhile(isOptionsButtonHeld);
        runOptionFrames(picture);
    }
    sounds.gotBonus->play();
    // Kept as the screen is left, as the game's end keeps them.
    savePreferences();
    waitWhile(isLeavingKeyHeld);
}
