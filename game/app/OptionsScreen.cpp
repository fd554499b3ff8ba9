/*
 * Shows the options until the back area is clicked or a quit is requested, writing each change
 * straight into theApp.preferences. runOptions waits for the buttons to be released before and
 * after the frames, so the press that opened the screen does not act in it and the one that closed
 * it does not carry on into the menu. Once faded in, runOptionFrames passes clicks to handleClick
 * and draws knobs and markers from the preferences.
 */
#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SoundState.h"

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

// Entry 0 stands for skill 1, and likewise for scenes, so lookups use the value minus 1.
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

void drawGrey(float x, float y) {
    KGraphic::drawRect(x, y, x + 10, y + 10, 0.5f, 0.5f, 0.5f, 1);
}

// Integer division rounds down: the slider's left end, 351, gives 0 and its right end, 552, gives
// 99, which drawKnob then raises to 100.
std::int16_t sliderVolume(int x) {
    return static_cast<std::int16_t>((x - 350) * 100 / 203);
}

// The knob's left edge; a knob past its end stores the volume as full.
void drawKnob(std::int16_t& volume, float y) {
    // Volume 96 puts the knob at about 544.9 and is kept; 97 would put it at about 546.9, so it is
    // held at 545 and stored as 100.
    float k = volume * 2.03f + 350;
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

// Returns true when the back area was clicked.
bool handleClick(Preferences& preferences, int x, int y) {
    for (int skill = 1; skill <= 3; ++skill) {
        // This runs in each frame while the button is down, so the test for a change keeps the
        // sound from playing again and again.
        if (kSkills[skill - 1].area.contains(x, y) && preferences.skill != skill) {
            preferences.skill = static_cast<std::int16_t>(skill);
            sounds.gotBonus->play();
        }
    }
    if (kBack.contains(x, y)) return true;
    if (kMusicSlider.contains(x, y)) {
        preferences.musicVolume = sliderVolume(x);
        // Applied at once, so a drag along the slider changes the volume while the button is still
        // held.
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
    float fade = 0;
    for (;;) {
        KGraphic::resetView();
        picture.blitEx(0, 0, 800, 600, 0, 0, 0, 2 - fade, fade);
        fade += kFadeStep;
        if (fade > 1) {
            // Set back to 1, so the next frame's step passes 1 again and this branch, with all the
            // input, runs in every frame after the fade-in.
            fade = 1;
            const bool clicked = KControls::isMouseDown();
            const int x = KControls::getMouseX();
            const int y = KControls::getMouseY();
            if (clicked && handleClick(preferences, x, y)) return;
            // Drawn after handleClick, so the knob shows a new volume in the same frame.
            drawKnob(preferences.musicVolume, kMusicKnobY);
            drawKnob(preferences.effectsVolume, kEffectsKnobY);
            if (clicked) {
                for (int scene = 1; scene <= 2; ++scene) {
                    if (kScenes[scene - 1].area.contains(x, y)) {
                        preferences.scene = static_cast<std::int16_t>(scene);
                    }
                }
            }
            // Any value but 1 becomes 2, which keeps the index into kScenes at 0 or 1.
            if (preferences.scene != 1) preferences.scene = 2;
            const Marker scene = kScenes[preferences.scene - 1].marker;
            drawGrey(scene.x, scene.y);
            // A skill outside 1..3 is left as it is and gets no marker, since it would index past
            // kSkills.
            if (preferences.skill >= 1 && preferences.skill <= 3) {
                const Marker skill = kSkills[preferences.skill - 1].marker;
                drawGrey(skill.x, skill.y);
            }
            drawPointer();
        }
        theDisplay->flip(true);
        if (theDisplay->isQuitRequested()) return;
    }
}

} // namespace

void runOptions() {
    sounds.gotBonus->play();
    {
        KGraphic picture;
        picture.loadPicture(makePath("data\\gfx\\options.bmp"), true, true);
        waitWhile(isOptionsButtonHeld);
        runOptionFrames(picture);
    }
    sounds.gotBonus->play();
    waitWhile(isOptionsButtonHeld);
}
