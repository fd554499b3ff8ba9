// The worms: long creatures that swim down the screen along a wobbling curve, laying eggs
// where they enter and spitting while their mouth is open.
#include "game/app/GameMath.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxSupport.h"
#include "game/level/Bezier.h"

#include <cmath>

namespace {

constexpr SpriteRect kWormRear = {363, 168, 418, 231};
constexpr SpriteRect kWormBody = {363, 250, 416, 309};
constexpr SpriteRect kWormMouthShut = {363, 327, 418, 391};
constexpr SpriteRect kWormMouthOpen = {418, 327, 473, 391};

constexpr float kSampleStep = 0.03f;
constexpr float kDegreesPerRadian = 57.3248f;
// The mouth stays open while the timer, 4 a frame, is below this: 50 frames.
constexpr float kMouthOpenTime = 200;
// Spit odds for a level whose fire divisor gives no modulus: the aliens' own floor of 100.
constexpr int kLowestSpitModulus = 10;

// Curve ends on the playfield: too far left comes in at random, too far right moves in.
float keepOnPlayfield(float x) {
    if (x <= 20) return static_cast<float>(gameRandom() % 150 + 20);
    if (x >= 800) return x - 150;
    return x;
}

bool dryGround() {
    return !game.ship || !game.ship->waterOverlay;
}

void drawSegment(KGraphic* sheet, const Worm& worm, int s, const SpriteRect& r) {
    drawSprite(sheet, r, worm.segmentX[s], worm.segmentY[s], worm.segmentAngle[s], 1, 1);
}

// The rear end and the body; the tinted shadow pass sets its colour again for every piece,
// since each drawing puts opaque white back.
void drawRearAndBody(KGraphic* sheet, const Worm& worm, int last, bool shadow) {
    if (shadow) KGraphic::setColor(0, 0, 0, 0.2f);
    drawSegment(sheet, worm, 0, kWormRear);
    for (int s = last - 1; s >= 1; --s) {
        if (shadow) KGraphic::setColor(0, 0, 0, 0.2f);
        drawSegment(sheet, worm, s, kWormBody);
    }
}

void spit(FxManager& fx, const Worm& worm, int last) {
    playSound(sounds.laserGunTiny2);
    const float vx = static_cast<float>(gameRandom() % 100 - 50) / 22;
    fx.spawnEnemyShot(worm.segmentX[last] + 20, worm.segmentY[last] + 30, vx, 2.2f, 2);
}

// gameRandom() % (divisor / 10) must never see 0 or less: a level without a D key reads as 0.
int spitModulus() {
    const int modulus = game.enemyFireDivisor / 10;
    return modulus < 1 ? kLowestSpitModulus : modulus;
}

// Where the worm's rear first shows, once per egg sound, on dry ground only.
void layEggs(FxManager& fx, const CurvePoint& point) {
    if (!dryGround() || (sounds.oeuf && sounds.oeuf->isPlaying())) return;
    playSound(sounds.oeuf);
    if (point.y >= 450) return;
    for (int i = 0; i < 6; ++i) {
        const float ey = point.y + static_cast<float>(gameRandom() % 30);
        const float ex = point.x + static_cast<float>(gameRandom() % 30);
        fx.spawnEnemyShot(ex, ey, 0, 0, 8);
    }
}

// Shadow (on dry ground) and body; the front segment is the mouth, open and spitting for
// the worm's first 50 frames.
void drawWorm(FxManager& fx, Worm& worm, int last) {
    KGraphic* sheet = fx.spriteSheet;
    if (dryGround()) {
        KGraphic::setView(-37.5f, 12, 0, 1, false);
        drawRearAndBody(sheet, worm, last, true);
        KGraphic::setColor(0, 0, 0, 0.2f);
        drawSegment(sheet, worm, last, kWormMouthShut);
    }
    KGraphic::setColor(1, 1, 1, 1);
    KGraphic::resetView();
    drawRearAndBody(sheet, worm, last, false);
    worm.mouthTimer += 4;
    if (worm.mouthTimer < kMouthOpenTime) {
        drawSegment(sheet, worm, last, kWormMouthOpen);
        if (gameRandom() % spitModulus() == 1) spit(fx, worm, last);
    } else {
        drawSegment(sheet, worm, last, kWormMouthShut);
    }
}

} // namespace

void FxManager::spawnWorm() {
    Worm* worm = nullptr;
    for (Worm& candidate : worms) {
        if (!candidate.active) {
            worm = &candidate;
            break;
        }
    }
    if (!worm) return;
    worm->mouthTimer = 0;
    worm->active = true;
    worm->length = static_cast<float>(gameRandom() % 10) / 100 + 0.35f;
    worm->tailT = 0;
    worm->headT = 0;
    worm->phase = 0;
    worm->wobbleStep = static_cast<float>(gameRandom() % 25) / 100 + 0.1f;
    worm->p0 = {static_cast<float>(gameRandom() % 800), -400};
    worm->p1.x = keepOnPlayfield(worm->p0.x + static_cast<float>(gameRandom() % 300 - 150));
    worm->p1.y = 150;
    // On dry ground the worm heads for the ship.
    const float endX =
        dryGround() && game.ship ? game.ship->x : static_cast<float>(gameRandom() % 800);
    worm->p2 = {keepOnPlayfield(endX), 620};
}

void FxManager::updateWorm(int i) {
    if (i < 0 || i >= static_cast<int>(worms.size())) return;
    Worm& worm = worms[i];
    if (!worm.active) return;
    liveCount += 1;
    if (spriteSheet) spriteSheet->setBlendMode(true);
    worm.phase += 0.05f;
    worm.headT = worm.length + worm.tailT;
    if (worm.headT > 1) worm.headT = 1;
    worm.tailT += 0.004f;

    float wobble = worm.phase;
    CurvePoint previous = worm.p1;
    float heading = 0;
    int samples = 0;
    int stored = 0;
    for (float t = worm.tailT; t <= worm.headT; t += kSampleStep) {
        wobble += worm.wobbleStep;
        BezierPoint p{};
        bezierQuadratic(&p, {worm.p2.x, worm.p2.y}, {worm.p1.x + 100 * gameCos(wobble), worm.p1.y},
                        {worm.p0.x, worm.p0.y}, t);
        const CurvePoint point{static_cast<float>(p.x), static_cast<float>(p.y)};
        samples += 1;
        if (samples <= 2) {
            // The rear has left the bottom: the worm is gone.
            if (point.y >= 600) {
                worm.active = false;
                if (spriteSheet) spriteSheet->setBlendMode(false);
                return;
            }
        } else if (stored < kWormSegments) {
            worm.segmentX[stored] = point.x;
            worm.segmentY[stored] = point.y;
            worm.segmentAngle[stored] = heading + 180;
            worm.lastSegment = static_cast<float>(stored);
            if (stored == 0) layEggs(*this, point);
            stored += 1;
        }
        float dx = previous.x - point.x;
        float dy = previous.y - point.y;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d == 0) d = 1;
        const float turn = dx > 0 ? std::acos(dy / d) : 6.28f - std::acos(dy / d);
        heading = turn * kDegreesPerRadian;
        previous = point;
        if (point.y > 600) break;
    }
    if (stored > 0) drawWorm(*this, worm, stored - 1);
    if (spriteSheet) spriteSheet->setBlendMode(false);
}
