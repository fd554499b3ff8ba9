/*
 * Draws one alien according to its kind, with the smoke, cannon fire, exhaust, sparks or flashes
 * that go with it. The switch on kind either draws directly or hands over to a helper, and kinds
 * without a case of their own get a trail and a plain picture. Smoke and spark timers live in
 * waves rather than in the alien, so several aliens on screen advance the same counter.
 */
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/WaveState.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int kBigAlienWeight = 50;

// Smoke of a damaged big alien: below lifeLimit it puffs every life / lifeShare + 1 frames,
// each puff at its own offset (y drawn before x) from (x + left, y + top).
struct Smoke {
    float lifeLimit;
    float lifeShare;
    float top;
    int ySpread;
    float left;
    int xSpread;
};

constexpr Smoke kSpinnerSmoke{300, 80, 30, 40, 40, 40};
constexpr Smoke kSweeperSmoke{300, 90, 40, 40, 40, 40};
constexpr Smoke kGiantSmoke{500, 100, 40, 80, 60, 70};
// Particle kinds: 20 is the rising flame, 19 the rising smoke.
constexpr std::array kTwoPuffs{20, 19};
constexpr std::array kFourPuffs{20, 20, 19, 19};

template <std::size_t n>
void smoke(const AlienRecord& alien, const Smoke& smoke, const std::array<int, n>& puffs) {
    if (alien.life >= smoke.lifeLimit) return;
    waves.smokeTimer += 1;
    // Less life means denser smoke: with a share of 80, life 299 puffs on every 5th call and life
    // 160 on every 3rd.
    if (static_cast<float>(waves.smokeTimer) < alien.life / smoke.lifeShare + 1) return;
    waves.smokeTimer = 0;
    for (int kind : puffs) {
        const float py = alien.y + smoke.top + static_cast<float>(randomBelow(smoke.ySpread));
        const float px = alien.x + smoke.left + static_cast<float>(randomBelow(smoke.xSpread));
        game.fx->spawnParticle(px, py, kind);
    }
}

void drawSweeper(AlienRecord& alien, float angle) {
    drawAlienPicture(alien, angle, 1);
    waves.aliveCount += kBigAlienWeight;
    // The twin cannons charge while it hangs still, facing down.
    if (alien.power > 0 && alien.heading == 180 && alien.fade == 1) {
        // The call with final 1 must come second: once power passes 1.4 it resets power to 0,
        // which would keep the other cannon from firing.
        game.fx->fireCannon(&alien, alien.x + 35, alien.y + 95, 0);
        game.fx->fireCannon(&alien, alien.x + 72, alien.y + 95, 1);
    }
    smoke(alien, kSweeperSmoke, kTwoPuffs);
}

void drawGunship(AlienRecord& alien, float angle) {
    trailStep(alien, angle);
    drawAlienPicture(alien, angle, 1);
    if (alien.power > 0 && angle == 180)
        game.fx->drawExhaust(alien.x + 9, alien.y + 40, alien.power);
}

void drawPhased(AlienRecord& alien, float angle) {
    // Here power is the opacity and fade its step per frame, turned round just outside 0.05 to
    // 0.25. A power more than one step outside that range would flip fade every frame and stay
    // stuck there.
    alien.power += alien.fade;
    if (alien.power > 0.25f || alien.power < 0.05f) alien.fade = -alien.fade;
    drawAlienPicture(alien, angle, alien.power);
}

void drawGiant(AlienRecord& alien, float angle) {
    waves.aliveCount += kBigAlienWeight;
    drawAlienPicture(alien, angle, alien.power);
    // The laser sound doubles as the sign that the beams are on, since drawTwinLasers keeps it
    // playing.
    if (isPlaying(sounds.laserElph) && alien.moveState == kOwnBehaviour) {
        game.fx->drawExhaust(alien.x + 33, alien.y + 137, 0.7f);
        game.fx->drawExhaust(alien.x + 132, alien.y + 139, 0.7f);
    }
    smoke(alien, kGiantSmoke, kFourPuffs);
}

} // namespace

void drawAlienByKind(AlienRecord& alien, float angle) {
    switch (alien.kind) {
    case 3:
    case 17:
        // The caller's angle is ignored: these kinds turn towards the ship.
        alien.drawAngle = bearingToShip(alien);
        drawAlienPicture(alien, alien.drawAngle, 1);
        break;
    case 8:
        drawAlienPicture(alien, angle, 1);
        waves.aliveCount += kBigAlienWeight;
        smoke(alien, kSpinnerSmoke, kTwoPuffs);
        break;
    case 9:
        drawSweeper(alien, angle);
        break;
    case 16:
        drawGunship(alien, angle);
        break;
    case 19:
        drawPhased(alien, angle);
        break;
    case 22:
        drawGiant(alien, angle);
        break;
    default:
        trailStep(alien, angle);
        drawAlienPicture(alien, angle, 1);
        break;
    }
}

void trailStep(AlienRecord& alien, float angle) {
    if (!game.fx) return;
    switch (alien.kind) {
    case 4:
    case 14:
    case 15:
        if (alien.moveState != kOnLayerPath) return;
        waves.trailTimer += 1;
        // One spark for every third call, counted over all aliens of these three kinds together.
        if (waves.trailTimer < 3) return;
        waves.trailTimer = 0;
        game.fx->spawnSpark(alien.x + alien.width / 2, alien.y + alien.height / 2,
                            alien.originX - alien.x, alien.originY - alien.y);
        return;
    case 10:
    case 12:
    case 21:
    case 16: {
        if (alien.moveState == kInFormation) return;
        // Kind 21 borrows flash type 12; the others use their own number. No timer here, so a
        // flash is requested on each call outside formation.
        const int type = alien.kind == 10 ? 10 : alien.kind == 16 ? 16 : 12;
        game.fx->spawnFlash(alien.x, alien.y, angle, type);
        return;
    }
    default:
        return;
    }
}
