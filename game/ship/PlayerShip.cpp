/*
 * Builds, resets and tears down the player's ship. The constructor loads the pictures, lends the
 * weapons picture to the effects manager while keeping ownership, and ends in the same reset that
 * starts a new game.
 */
#include "game/ship/PlayerShip.h"

#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"

namespace {

std::unique_ptr<KGraphic> loadSprite(const char* file) {
    auto picture = std::make_unique<KGraphic>();
    picture->loadPicture(makePath(file), true, true);
    return picture;
}

} // namespace

PlayerShip::PlayerShip() {
    barPicture = loadSprite("data\\gfx\\bar1.tga");
    shipPicture = loadSprite("data\\gfx\\shippy.tga");
    weaponsPicture = loadSprite("data\\gfx\\weapons.tga");
    weaponsPicture->setBlendMode(false);
    if (game.fx) game.fx->setSpriteSheet(weaponsPicture.get());
    bgCurrent = -1;
    bgState = 0;
    bgBrightness = 0;
    spinAngle = 0;
    // Runs ahead of the reset, which then sets bgState to 1 and bgBrightness to 0 whatever this
    // step leaves there.
    updateBackground(0, 0);
    if (game.fx) game.fx->reset();
    resetForNewGame(theApp.preferences.difficulty);
}

// The pointer comparison leaves the manager alone if it already draws from another picture.
PlayerShip::~PlayerShip() {
    // The effects manager outlives the ship at the end of a game: it must not keep drawing
    // from a picture that is gone.
    if (game.fx && game.fx->spriteSheet == weaponsPicture.get()) game.fx->spriteSheet = nullptr;
    barPicture.reset();
    bgSecondPicture.reset();
    shipPicture.reset();
    bgPicture.reset();
    weaponsPicture.reset();
}

void PlayerShip::resetForNewGame(int newDifficulty) {
    autofire = false;
    spinAngle = 0;
    // The starting energy also decides the first weapon, because updateStatus replaces the weapon
    // fields set below: 20 gives bar 160, kind 0 with limit 6, and 30 gives bar 240, kind 1 with
    // limit 9.
    energy = theApp.preferences.skill == 1 ? 30.0f : 20.0f;
    bgScrollStep = 0.4f;
    bgState = 1;
    bgBrightness = 0;
    alertTint = 1;
    alertTintSpeed = 0;
    score = 0;
    x = 400;
    y = 486;
    vx = 0;
    vy = 0;
    maxSpeedX = 3;
    maxSpeedY = 3;
    shotLimit = 4;
    maxPowerMode = false;
    shotCount = 0;
    weaponKind = 0;
    weaponLevel = 0;
    shield = 0;
    captured = false;
    shipCount = 1;
    returnActive = false;
    captureActive = false;
    twin = false;
    difficulty = static_cast<std::int16_t>(newDifficulty);
    // At difficulty 2 the ship keeps to the bottom line.
    if (difficulty != 2) y = 430;
    KControls::setMousePosition(400, 300);
    clearShots();
}
