/*
 * Decides for one alien and one frame whether it fires, and starts the shots, sounds and effects.
 * Kinds with a single plain shot are rows in a table, and the others have their own functions.
 * Most chances come from waves.fireDivisor, where a larger value means rarer fire. The helpers use
 * game.ship and game.fx unchecked, so they rely on fireTest having tested both. Random draws come
 * from one shared sequence, so adding or moving one changes the results that follow.
 */
#include "engine/graphics/KGraphic.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <array>
#include <cmath>

namespace {

// Kinds that fire one shot on a plain chance: gameRandom() % (D / share) equal to hit.
struct PlainShot {
    int kind;
    // Divides the divisor, so a larger share fires more often: with divisor 600, share 6 gives one
    // chance in 100.
    int share;
    // Has to be below divisor / share, or the row cannot fire.
    int hit;
    // A pointer to a member, so the table can be constant while the sample is looked up at the
    // moment of firing.
    KSample* SoundState::*sound;
    // Holds back the sound alone; the shot is still fired.
    bool unlessPlaying;
    int type;
    float startX;
    float startY;
    // The horizontal speed as a multiple of the spread value.
    float spreadFactor;
    float speedY;
};

constexpr std::array kPlainShots{
    PlainShot{4, 1, 10, &SoundState::laserGunTiny2, false, 2, 6, 6, 1, 2},
    PlainShot{14, 1, 10, &SoundState::laserGunTiny2, false, 2, 6, 6, 1, 2},
    PlainShot{15, 1, 10, &SoundState::laserGunTiny2, false, 2, 6, 6, 1, 2},
    PlainShot{11, 1, 10, &SoundState::laserGunTiny2, false, 2, 6, 6, 1, 2.5f},
    PlainShot{13, 1, 10, &SoundState::laserGunTiny2, false, 2, 6, 6, 1, 2.5f},
    PlainShot{6, 6, 1, &SoundState::eyeGloup, true, 9, 10, 30, 0, 0},
};

// Null tells fireTest to go on to its switch.
const PlainShot* plainShotOf(int kind) {
    for (const PlainShot& row : kPlainShots) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

int divisor() {
    return waves.fireDivisor;
}

void shoot(float x, float y, float vx, float vy, int type) {
    game.fx->spawnEnemyShot(x, y, vx, vy, type);
}

void plainShot(const AlienRecord& alien, const PlainShot& row, float spread) {
    if (randomBelow(divisor() / row.share) != row.hit) return;
    KSample* sound = sounds.*row.sound;
    if (!row.unlessPlaying || !isPlaying(sound)) playSound(sound);
    shoot(alien.x + row.startX, alien.y + row.startY, spread * row.spreadFactor, row.speedY,
          row.type);
}

void aimedShot(const AlienRecord& alien) {
    const PlayerShip& ship = *game.ship;
    // The ship must be more than 80 below the alien, which also keeps the division in the aim away
    // from zero. A ship 100 to the right and 200 below gives a speed of (1, 2).
    if (alien.y > 450 || randomBelow(divisor() / 4) != 1 || ship.y - alien.y <= 80) return;
    playSound(sounds.flyShot);
    shoot(alien.x + 6, alien.y + 6, (ship.x - alien.x) / (ship.y - alien.y) * 2, 2, 7);
}

void layEgg(const AlienRecord& alien, float spread) {
    playSound(sounds.oeuf);
    shoot(alien.x + 20, alien.y + 40, spread / 2, 0.5f, 8);
}

void eggLayer(const AlienRecord& alien, float spread) {
    // The sound limits the rate: while it plays no egg is laid and no number is drawn.
    if (isPlaying(sounds.oeuf) || gameRandom() % 20 != 1) return;
    layEgg(alien, spread);
}

void drawLaserSight(const AlienRecord& alien, bool aligned) {
    const float t = alien.heading / 57.29578f + 3.141592f;
    const float sx = std::sin(t);
    const float cx = std::cos(t);
    const float red = aligned ? 0.2f : 0.7f;
    const float green = 1;
    const float blue = aligned ? 0.2f : 0.7f;
    KGraphic::setLineWidth(16);
    KGraphic::drawLine(alien.x + 28 + 20 * sx, alien.y + 30 + 20 * cx, alien.x + 28 + 800 * sx,
                       alien.y + 30 + 800 * cx, red, green, blue, 0.15f);
    // The line width is set for all drawing, so it goes back to 1 for whatever is drawn next.
    KGraphic::setLineWidth(1);
}

// While the sight points at the ship a worm is let loose, once a dive.
void laserSight(AlienRecord& alien) {
    const bool aligned = std::fabs(bearingToShip(alien) - alien.heading) <= 6;
    if (aligned) {
        if (alien.power <= 0) {
            playSound(sounds.fireSnake);
            game.fx->spawnWorm();
        }
        // Raises power above 0, so further aligned frames of the same dive release no second worm.
        alien.power += 0.1f;
    }
    drawLaserSight(alien, aligned);
}

void sniper(AlienRecord& alien) {
    // pathPos grows by 2 from 2, so the sight comes on at the fifth step of a dive. Until then,
    // and in other states, the plain shot below is used.
    if (alien.moveState == kDiving && alien.pathPos > 10) {
        laserSight(alien);
        return;
    }
    if (randomBelow(divisor() / 10) != 1) return;
    playSound(sounds.laserGunTiny2);
    shoot(alien.x + alien.width / 2 - 5, alien.y + alien.height / 2 - 5, 0, 3, 4);
}

// Missiles from either launcher in the formation, aimed fire elsewhere.
void missileCarrier(const AlienRecord& alien, int share) {
    if (randomBelow(divisor() / share) != 1) return;
    if (alien.moveState == kInFormation) {
        playSound(sounds.missile);
        // One draw picks the side for both missile and flash, and the flash lies 25 to the left of
        // the missile on either side.
        const bool left = gameRandom() % 2 != 0;
        shoot(alien.x + (left ? 5.0f : 40.0f), alien.y + 36, 0, 2.9f, 6);
        game.fx->spawnFlash(alien.x + (left ? -20.0f : 15.0f), alien.y + 5, 0, 10);
        return;
    }
    const PlayerShip& ship = *game.ship;
    playSound(sounds.fireWolf);
    float vy = (alien.y - ship.y) / 150;
    if (vy <= 1.8f) vy = 1.8f;
    shoot(alien.x + 15, alien.y + 30, (ship.x - alien.x) / 150, vy, 5);
}

void tripleShot(const AlienRecord& alien) {
    // Here the drawn number is divided, not the divisor: 5 to 9 all give 1, so the chance is five
    // in the divisor.
    if (randomBelow(divisor()) / 5 != 1 || alien.moveState == kOwnBehaviour) return;
    playSound(sounds.laserGunTiny2);
    shoot(alien.x + 30, alien.y + 30, 0, 2.2f, 7);
    shoot(alien.x + 30, alien.y + 30, -1, 1.8f, 7);
    shoot(alien.x + 30, alien.y + 30, 1, 1.8f, 7);
}

void phaseOut(AlienRecord& alien) {
    game.ship->alertTintSpeed = -0.01f;
    game.fx->spawnParticle(alien.x - 15, alien.y - 15, 18);
    // fireTest has no case for kind 19, so the alien stops firing from the next frame.
    alien.kind = 19;
    // With first and last picture equal, animationStep stays on 26.
    alien.firstFrame = alien.lastFrame = alien.frame = 26;
    alien.frameTicks = 500;
    alien.power = 0.15f;
    alien.fade = 0.002f;
}

// Only a free alien phases out; on its layer path it stays what it is.
void phaser(AlienRecord& alien) {
    // A draw of 20 or 21 passes, two chances in the divisor.
    if (randomBelow(divisor()) / 2 != 10 || alien.freeMove != 1) return;
    playSound(sounds.teleport);
    phaseOut(alien);
}

void boltsAndEggs(const AlienRecord& alien, float spread) {
    if (alien.y > 410) return;
    if (randomBelow(divisor() / 9) == 1) {
        if (!isPlaying(sounds.laserGunTiny2)) playSound(sounds.laserGunTiny2);
        shoot(alien.x + 20, alien.y + 40, spread / 2, -4, 10);
    }
    // A separate draw from the one above, so a bolt and an egg can leave in the same frame. The
    // number is drawn even while the egg sound plays.
    if (randomBelow(divisor() / 4) == 5 && !isPlaying(sounds.oeuf)) layEgg(alien, spread);
}

} // namespace

void fireTest(AlienRecord& alien) {
    if (!game.ship || !game.fx || game.ship->captureActive) return;
    // Runs from about -2.27 to 2.23. It is drawn before the kind is looked at, so kinds that
    // ignore it use up a number too.
    const float spread = static_cast<float>(gameRandom() % 100 - 50) / 22;
    if (const PlainShot* row = plainShotOf(alien.kind)) {
        plainShot(alien, *row, spread);
        return;
    }
    switch (alien.kind) {
    case 3:
    case 17:
        aimedShot(alien);
        break;
    case 7:
        eggLayer(alien, spread);
        break;
    case 9:
        randomBelow(divisor());
        break; // drawn and not used, as the rates were tuned with it
    case 10:
        sniper(alien);
        break;
    case 12:
        missileCarrier(alien, 4);
        break;
    case 21:
        missileCarrier(alien, 6);
        break;
    case 16:
        tripleShot(alien);
        break;
    case 18:
        phaser(alien);
        break;
    case 20:
        boltsAndEggs(alien, spread);
        break;
    default:
        break;
    }
}
