// The aliens' and worms' projectiles: moved, culled at the playfield's edges, tested against
// the ship and its twin, then moved on and drawn by type.
#include "game/app/GameMath.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxSupport.h"
#include "game/level/WaveRuntime.h"

#include <cmath>

namespace {

// Hit box (x + o + 1, y + o + 1)-(x + o + 1 + w, y + o + 1 + h); the shock ring (11) and
// the wreck (13) have none.
struct ShotBox {
    int type;
    float w;
    float h;
    float o;
};

// Searched by type, so gaps are allowed. A fireball (12) at (100, 100) is hit from (105, 105) to
// (140, 142), its offset of 4 keeping the box inside the flame's corner.
constexpr ShotBox kShotBoxes[] = {
    {1, 11, 11, 0}, {2, 6, 7, 0},    {3, 22, 22, 0},  {4, 15, 14, 0},
    {5, 14, 16, 0}, {6, 9, 20, 0},   {7, 6, 7, 0},    {8, 15, 24, 0},
    {9, 13, 13, 0}, {10, 15, 15, 0}, {12, 35, 37, 4}, {14, 15, 18, 2},
};

const ShotBox* shotBox(int type) {
    for (const ShotBox& box : kShotBoxes) {
        if (box.type == type) return &box;
    }
    return nullptr;
}

// Indexed directly by type, unlike the boxes, so the blank rows for 0 and 12 must stay to keep the
// others in place.
constexpr SpriteRect kShotSprites[] = {
    {0, 0, 0, 0},         // no type 0
    {142, 363, 153, 374}, // 1
    {72, 376, 78, 383},   // 2
    {183, 300, 205, 322}, // 3 spinner
    {162, 283, 177, 297}, // 4
    {134, 418, 148, 434}, // 5 fast spinner
    {158, 382, 167, 410}, // 6 missile
    {163, 362, 169, 369}, // 7
    {119, 211, 134, 235}, // 8 egg
    {59, 313, 72, 326},   // 9 seeker spore
    {42, 97, 57, 112},    // 10 mortar
    {21, 304, 42, 328},   // 11 shock ring
    {0, 0, 0, 0},         // 12 fireball: a flame
    {229, 192, 337, 321}, // 13 wreck
    {63, 259, 80, 276},   // 14
};

constexpr float kFullTurn = 6.28f;

// Tests only the shot's own point, not its sprite. There are 10 pixels of grace on the left but
// none at the top, where any negative y ends it.
bool outsidePlayfield(const EnemyShot& shot) {
    return shot.x < -10 || shot.x > 800 || shot.y < 0 || shot.y > 600;
}

// True when the projectile struck the ship or the twin and is gone.
bool strikeShip(FxManager& fx, EnemyShot& shot) {
    const ShotBox* box = shotBox(shot.type);
    if (!box || !game.ship) return false;
    PlayerShip& ship = *game.ship;
    const float left = shot.x + box->o + 1;
    const float top = shot.y + box->o + 1;
    const Box hit{left, top, left + box->w, top + box->h};
    // The ship is tried before the twin, so a shot touching both is spent on the ship and the twin
    // is spared. A shield stops the energy loss but the shot is still used up. The twin has no
    // such cover: it is lost whatever the shield.
    if (boxesOverlap(hit, ship.shipBox())) {
        shot.life = 0;
        if (ship.shield == 0) {
            drainEnergy(ship, shot.damage);
            playSound(sounds.mante1);
            spawnHitBurst(fx, shot.x + 3, shot.y + 3);
        } else {
            playSound(sounds.simpleAlienHit);
            for (int i = 0; i < 6; ++i) fx.spawnParticle(shot.x + 3, shot.y + 3, 5);
        }
        return true;
    }
    if (ship.twin && boxesOverlap(hit, ship.twinBox())) {
        shot.life = 0;
        ship.loseTwin();
        spawnHitBurst(fx, shot.x + 3, shot.y + 3);
        return true;
    }
    return false;
}

void shellBurst(FxManager& fx, const EnemyShot& shot) {
    for (int i = 0; i < 6; ++i) fx.spawnParticle(shot.x + 8, shot.y + 10, 15);
}

// The timer gains 0.1 a frame, so from 0 an egg takes about 500 frames, some 7 seconds, to hatch.
// When hatchAlien() returns false the egg lives on and waits the whole time again. The angle, in
// radians, only drives the bobbing and zoom.
void hatchStep(FxManager& fx, EnemyShot& egg) {
    egg.angle += 0.1f;
    if (egg.angle >= kFullTurn) egg.angle = 0;
    egg.timer += 0.1f;
    if (egg.timer <= 50) return;
    if (hatchAlien(egg.x, egg.y)) {
        egg.life = 0;
        playSound(sounds.oeuf);
        shellBurst(fx, egg);
    } else {
        egg.timer = 0;
    }
}

// Steers sideways only, by 0.01 a frame up to 0.4 either way, so turning round from full speed
// takes about 80 frames. From 0 the timer bursts the spore after about 1500 frames. Without a ship
// it keeps its sideways speed.
void seekStep(FxManager& fx, EnemyShot& spore) {
    spore.angle += 0.12f;
    if (spore.angle >= kFullTurn) spore.angle = 0;
    if (game.ship) {
        if (spore.x < game.ship->x) {
            spore.vx += 0.01f;
            if (spore.vx > 0.4f) spore.vx = 0.4f;
        } else if (spore.x > game.ship->x) {
            spore.vx -= 0.01f;
            if (spore.vx < -0.4f) spore.vx = -0.4f;
        }
    }
    spore.timer += 0.1f;
    if (spore.timer > 150) {
        playSound(sounds.oeuf);
        shellBurst(fx, spore);
        spore.life = 0;
    }
    // Swings between 0 and 0.2, so the spore sinks in waves and does not climb. The shot has
    // already moved this frame, so the new speed counts from the next.
    spore.vy = gameCos(spore.angle) / 10 + 0.1f;
}

// Draws one projectile of the sheet at its place; normal blending for the solid sprites.
struct ShotPainter {
    KGraphic* sheet;
    const EnemyShot& shot;

    void blit(bool normalBlending = false) const {
        if (!sheet) return;
        const SpriteRect& s = kShotSprites[shot.type];
        // The sheet is shared by the other effects, so normal blending is switched on for this one
        // sprite and off again straight after.
        if (normalBlending) sheet->setBlendMode(true);
        sheet->blit(s.x1, s.y1, s.x2, s.y2, static_cast<int>(shot.x), static_cast<int>(shot.y));
        if (normalBlending) sheet->setBlendMode(false);
    }
    void blitEx(float dy, float angle, float zoom, float opacity, bool mirrorY = false,
                bool normalBlending = false) const {
        if (!sheet) return;
        if (normalBlending) sheet->setBlendMode(true);
        drawSprite(sheet, kShotSprites[shot.type], shot.x, shot.y + dy, angle, zoom, opacity,
                   mirrorY);
        if (normalBlending) sheet->setBlendMode(false);
    }
};

// A second step in the same frame, which doubles the speed of the types that use it. It comes
// after the edge and hit tests, so the new place is tested only after the next frame's first step.
void moveAgain(EnemyShot& shot) {
    shot.x += shot.vx;
    shot.y += shot.vy;
}

// Each type's own motion and its drawing, after the hit test.
void typeStep(FxManager& fx, EnemyShot& shot) {
    // Without a sheet the painter draws nothing, but the motion and timers below still run.
    const ShotPainter paint{fx.spriteSheet, shot};
    switch (shot.type) {
    case 1:
    case 2:
    case 4:
    case 7:
        paint.blit();
        break;
    case 3:
        paint.blitEx(0, shot.angle, 1, 1);
        // Degrees here, as for types 5, 10 and 11, while the egg and the spore count in radians.
        // At 12 a frame the spinner turns once in 30 frames.
        shot.angle += 12;
        if (shot.angle >= 360) shot.angle = 0;
        break;
    case 5:
        moveAgain(shot);
        paint.blitEx(0, shot.angle, 1, 1);
        shot.angle -= 8;
        if (shot.angle <= 0) shot.angle = 360;
        break;
    case 6:
        fx.spawnSpark(shot.x + 6, shot.y + 4, 0, 0);
        paint.blitEx(0, shot.angle, 1, 1, true);
        break;
    case 8:
        hatchStep(fx, shot);
        // hatchStep() may just have ended the egg; it is still drawn this once, and skipped from
        // the next frame on.
        paint.blitEx(eggBob(shot.angle), 0, eggZoom(shot.angle), 1, false, true);
        if (game.ship) game.ship->hitEgg(&shot);
        break;
    case 9:
        seekStep(fx, shot);
        paint.blitEx(0, 0, 0.2f * std::cos(shot.angle) + 1.2f, 1);
        if (game.ship) game.ship->hitEgg(&shot);
        break;
    case 10:
        // Falls ever faster, up to 4 pixels a frame: from rest that takes about 40 frames. A
        // mortar fired upwards slows, then turns.
        shot.vy += 0.1f;
        if (shot.vy > 4) shot.vy = 4;
        shot.angle += 5;
        if (shot.angle > 360) shot.angle = 0;
        paint.blitEx(0, shot.angle, 1, 1);
        break;
    case 11:
        moveAgain(shot);
        // Here life counts up and is also the zoom, so the ring grows as it ages. Past 20 it is
        // freed without being drawn.
        shot.life += 0.1f;
        if (shot.life > 20) {
            shot.life = 0;
            break;
        }
        shot.angle += 7;
        paint.blitEx(0, shot.angle, shot.life, 0.2f);
        break;
    case 12:
        fx.drawFlame(shot.x, shot.y, 1.5f);
        break;
    case 13:
        // Life is both the time left and the fade: at 3 the wreck is solid, and it vanishes about
        // 30 frames later.
        shot.life -= 0.1f;
        paint.blitEx(0, 180, 1, shot.life / 3, false, true);
        break;
    case 14:
        paint.blit(true);
        break;
    default:
        // No such projectile: it would hold its record for ever.
        shot.life = 0;
        break;
    }
}

} // namespace

// A record with life at or below 0 is free and is skipped. Each live shot is moved first, then
// tested against the edges, then against the ship, and only a survivor reaches its type's own
// step. Flashes and sparks go before the shots, so a spark left by a missile here waits for a
// later update.
void FxManager::updateEnemyShots() {
    updateFlashesAndSparks();
    for (EnemyShot& shot : enemyShots) {
        if (shot.life <= 0) continue;
        shot.x += shot.vx;
        shot.y += shot.vy;
        if (outsidePlayfield(shot)) {
            shot.life = 0;
            continue;
        }
        // A projectile that struck is gone in its burst.
        if (strikeShip(*this, shot)) continue;
        typeStep(*this, shot);
    }
}
