/*
 * Turns mouse, keyboard and gamepad input into the ship's movement and shots, and draws the ship
 * with its shield. update() leaves position and speed in the ship, and draw() picks the sprite
 * frame from them. The shield button is read while drawing, so the shield's strength and its
 * energy cost advance with draw() and not with update(). Pointer, fire and shield bookkeeping sits
 * in shipState, outside the ship object.
 */
#include "engine/audio/KSample.h"
#include "engine/input/KControls.h"
#include "game/app/AppState.h"
#include "game/app/PlayKeys.h"
#include "game/app/ScreenInput.h"
#include "game/app/SoundState.h"
#include "game/replay/ReplaySession.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

#include <algorithm>

namespace {

// The energy test keys, whatever keys fly the ship.
constexpr std::uint8_t kLeftShiftKey = 5;
constexpr std::uint8_t kKeypadPlus = 72;
constexpr std::uint8_t kKeypadMinus = 73;

// The pointer is kept inside the window, up to these coordinates.
constexpr int kPointerRight = 799;
constexpr int kPointerBottom = 599;
// The ship's lowest line; at difficulty 2 it never leaves it.
constexpr float kBottomLine = 486;
constexpr float kTwinOffset = 41;
// Held fire shoots again once the counter passes these.
constexpr int kRepeatFrames = 20;
constexpr int kAutofireRepeatFrames = 10;

// The ship picture stacks frames of this size: neutral at 0, moving right at 70, moving left at
// 140.
constexpr float kShipFrameWidth = 46;
constexpr float kShipFrameHeight = 70;

struct Directions {
    bool left;
    bool right;
    bool up;
    bool down;
};

Directions readDirections() {
    const bool pad = gamepadEnabled();
    return {isActionHeld(PlayAction::left) || (pad && KControls::isJoyLeft(0)),
            isActionHeld(PlayAction::right) || (pad && KControls::isJoyRight(0)),
            isActionHeld(PlayAction::up) || (pad && KControls::isJoyUp(0)),
            isActionHeld(PlayAction::down) || (pad && KControls::isJoyDown(0))};
}

bool isShieldHeld() {
    return isActionHeld(PlayAction::shield) || isPadButtonHeld(theApp.player.padShieldButtons);
}

// Speeds up by 1 per frame towards either cap; with both directions held both steps apply.
void accelerate(float& speed, bool less, bool more, float cap) {
    // The cap also cuts a speed gained under a higher one: at 5 with the cap back at 3, holding
    // right gives min(6, 3) = 3 at once.
    if (less) speed = std::max(speed - 1, -cap);
    if (more) speed = std::min(speed + 1, cap);
}

// Without either direction held the speed runs down by 1 per frame.
void coast(float& speed, bool less, bool more) {
    if (less || more) return;
    // Stopping exactly at 0 matters, because draw() shows the neutral frame only for vx == 0.
    if (speed > 0) speed = std::max(speed - 1, 0.0f);
    if (speed < 0) speed = std::min(speed + 1, 0.0f);
}

void setElectricVolume(int volume) {
    if (sounds.electric) sounds.electric->setVolume(volume);
}

} // namespace

bool PlayerShip::isFireHeld() const {
    return KControls::isMouseDown() || isActionHeld(PlayAction::fire) ||
           isPadButtonHeld(theApp.player.padFireButtons);
}

void PlayerShip::update() {
    // No input is taken while the ship is dead, spinning or on the rescue flight. The last pointer
    // position is kept, so a mouse moved meanwhile places the ship on the first frame after.
    if (energy <= 0 || spinAngle != 0 || (returnActive && captureActive)) return;
    int mouseX = KControls::getMouseX();
    int mouseY = KControls::getMouseY();

    if (KControls::isKeyDown(kLeftShiftKey)) {
        // Compared afterwards so that Shift alone, without a change of energy, is not noted as a
        // use of the test keys.
        const float before = energy;
        if (KControls::isKeyDown(kKeypadPlus)) energy += 0.5f;
        if (KControls::isKeyDown(kKeypadMinus)) energy -= 0.5f;
        if (energy != before) noteTestKeys();
    }

    const Directions held = readDirections();
    bool fireHeld = isFireHeld();
    shipState.speedFactor = 1;

    // The mouse steers only in frames where it moved; a resting pointer leaves the ship to the
    // keys. Such a frame also doubles the speed caps used below.
    if (mouseX != shipState.lastMouseX || mouseY != shipState.lastMouseY) {
        shipState.speedFactor = 2;
        if (mouseX < 0) KControls::setMousePosition(0, mouseY);
        if (mouseY < 0) KControls::setMousePosition(mouseX, 0);
        if (mouseX >= kPointerRight) KControls::setMousePosition(kPointerRight, mouseY);
        if (mouseY >= kPointerBottom) KControls::setMousePosition(mouseX, kPointerBottom);
        // Read again, since the corrections above may have moved the pointer.
        mouseX = KControls::getMouseX();
        mouseY = KControls::getMouseY();
        x = static_cast<float>(mouseX);
        if (difficulty != 2) y = static_cast<float>(mouseY);
    }
    shipState.lastMouseX = mouseX;
    shipState.lastMouseY = mouseY;

    // Shots leave from the mouse position just set, but before this frame's key movement. With
    // fire held from frame 1, the counter reaches 21 on frame 21 and the press is treated as
    // released, so the next shot comes on frame 22; with autofire it comes on frame 12.
    if (fireHeld && !shipState.fireWasHeld) fire();
    if (fireHeld) {
        ++shipState.fireRepeatCounter;
        // Letting go for one frame makes the next frame a new press.
        if (shipState.fireRepeatCounter > (autofire ? kAutofireRepeatFrames : kRepeatFrames)) {
            shipState.fireRepeatCounter = 0;
            fireHeld = false;
        }
    } else {
        shipState.fireRepeatCounter = 0;
    }
    shipState.fireWasHeld = fireHeld;

    accelerate(vx, held.left, held.right, maxSpeedX * shipState.speedFactor);
    accelerate(vy, held.up, held.down, maxSpeedY * shipState.speedFactor);
    coast(vx, held.left, held.right);
    coast(vy, held.up, held.down);

    x += vx;
    if (difficulty != 2) y = std::clamp(y + vy, 0.0f, kBottomLine);

    // For a picture 46 wide the limit is 754, or 713 with the twin, whose own right side then
    // meets the screen edge.
    const float rightEdge = 800 - shipPicture->getWidth() - (twin ? kTwinOffset : 0);
    if (x <= 0) x = 0;
    if (x >= rightEdge) x = rightEdge;
}

void PlayerShip::draw() {
    if (energy <= 0) return;
    // update() returns early during the rescue flight, so the flight is advanced from here.
    if (returnActive && captureActive) updateReturn();

    const float frameTop = vx == 0 ? 0 : (vx > 0 ? kShipFrameHeight : 2 * kShipFrameHeight);
    const float frameBottom = frameTop + kShipFrameHeight;
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    const int shadowLeft = static_cast<int>(x - 25);
    const int shadowTop = static_cast<int>(y + 12);
    if (spinAngle == 0) {
        KGraphic::setColor(0, 0, 0, 0.2f);
        shipPicture->blit(0, frameTop, kShipFrameWidth, frameBottom, shadowLeft, shadowTop);
        if (twin) {
            shipPicture->blit(0, frameTop, kShipFrameWidth, frameBottom,
                              static_cast<int>(x + kTwinOffset - 25), shadowTop);
        }
        KGraphic::setColor(1, 1, 1, 1);
        shipPicture->blit(0, frameTop, kShipFrameWidth, frameBottom, left, top);
        if (twin) {
            shipPicture->blit(0, frameTop, kShipFrameWidth, frameBottom,
                              static_cast<int>(x + kTwinOffset), top);
        }
    } else {
        // Spinning in a tractor beam: the neutral frame, turned, and no twin.
        KGraphic::setColor(0, 0, 0, 0.2f);
        shipPicture->blitEx(0, 0, kShipFrameWidth, kShipFrameHeight, shadowLeft, shadowTop,
                            spinAngle, 1, 1);
        KGraphic::setColor(1, 1, 1, 1);
        shipPicture->blitEx(0, 0, kShipFrameWidth, kShipFrameHeight, left, top, spinAngle, 1, 1);
    }

    if (isShieldHeld()) {
        // Full strength takes about 20 frames to build and 10 to fade. The energy cost runs for as
        // long as the button is held, about 1 point per 200 frames, even once the shield is full.
        shield = std::min(shield + 0.05f, 1.0f);
        energy -= 0.005f;
    } else {
        shield = std::max(shield - 0.1f, 0.0f);
    }
    drawShield();
}

void PlayerShip::drawShield() {
    if (shield > 0) {
        // shieldVolume remembers whether the sound is on, so the volume is set once when the
        // shield appears and once when it has faded out.
        if (shipState.shieldVolume < 1) {
            shipState.shieldVolume = 70;
            setElectricVolume(70);
        }
        // The two shield sprites turn opposite ways at different speeds, a full turn taking 45 and
        // 60 frames, and both fade with the shield's strength.
        shipState.shieldSpinA += 8;
        if (shipState.shieldSpinA >= 360) shipState.shieldSpinA = 0;
        shipState.shieldSpinB -= 6;
        if (shipState.shieldSpinB <= 0) shipState.shieldSpinB = 360;
        weaponsPicture->blitEx(313, 89, 381, 161, static_cast<int>(x - 10), static_cast<int>(y),
                               shipState.shieldSpinB, 1, 0.2f * shield);
        weaponsPicture->blitEx(397, 20, 477, 101, static_cast<int>(x - 14), static_cast<int>(y - 5),
                               shipState.shieldSpinA, 1, 0.8f * shield);
    } else {
        if (shipState.shieldVolume != 0) setElectricVolume(0);
        shipState.shieldVolume = 0;
    }
}
