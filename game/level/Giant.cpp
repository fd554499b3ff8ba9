/*
 * Runs a boss alien through phases held in alien.counter, one giantStep call at a time. It sweeps
 * along the top, hovers and falls, bounces between the walls and fades; the later phases approach,
 * toss it up, rampage and retreat to a last hover. Falling life moves it on from the sweep, the
 * hover and the rampage, while position or a bounce count ends other phases. The sweep's bursts
 * and the hover share waves.bigShotTimer, so the value one leaves behind is where the other
 * starts.
 */
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/BigAliens.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>

namespace {

// The phases, kept in the alien's counter, in the order it passes through them.
constexpr int kTopSweep = 1000;
constexpr int kHover = 900;
constexpr int kBounce = 800;
constexpr int kFaded = 700;
constexpr int kApproach = 600;
constexpr int kToss = 599;
constexpr int kRampage = 590;
constexpr int kRetreat = 500;
// Runs the same step as kHover, but fails the counter > kLastHover test in leaveThroughBottom, so
// the giant does not go back to kBounce from here.
constexpr int kLastHover = 300;

constexpr float kTop = 20;
constexpr float kLeftEnd = 20;
constexpr float kRightEnd = 580;
constexpr float kChargeFloor = 400;
constexpr float kShakeFrames = 80;
constexpr int kBouncesBeforeFading = 5;

PlayerShip& ship() {
    return *game.ship;
}

// Leaves the current frame alone, which is why topSweep sets frame and frameTick itself when a
// charge ends.
void animate(AlienRecord& alien, int first, int last, int ticks) {
    alien.firstFrame = first;
    alien.lastFrame = last;
    alien.frameTicks = ticks;
}

void stomp() {
    playSound(sounds.elephant);
    game.shakeFrames = kShakeFrames;
}

void shoot(float x, float y, float vx, float vy, int type) {
    game.fx->spawnEnemyShot(x, y, vx, vy, type);
}

// A new place anywhere along the top of the formation.
void sendToNewPlace(AlienRecord& alien) {
    sendToFormation(alien);
    // Set after sendToFormation so that these places stand whatever that call chose.
    alien.homeX = static_cast<float>(randomPlace(800, alien.width));
    alien.homeY = static_cast<float>(gameRandom() % 100);
    alien.vy = 0;
}

// Runs on each step while the giant is above kTop. Life is refilled every time, so damage taken on
// the way in does not last.
void enter(AlienRecord& alien) {
    alien.life = alien.maxLife;
    waves.bounceCount = 0;
    waves.bigShotTimer = 0;
    if (!isPlaying(sounds.elephant) && ship().alertTint == 1) {
        playSound(sounds.elephant);
        ship().alertTintSpeed = -0.01f;
    }
    alien.y += alien.vy;
    if (ship().alertTint <= 0.5f) ship().alertTintSpeed = 0.02f;
    if (alien.y >= kTop) {
        alien.y = kTop;
        alien.vx = 4;
        alien.vy = 0;
        ship().alertTintSpeed = 0.02f;
    }
}

// Bursts of three shots with a pause after each.
void burst(const AlienRecord& alien) {
    // A shot needs seven calls. From a timer of 0 the shots fall on calls 7, 14 and 21; call 28
    // fires nothing and sets the timer to -10, so the next shot comes 17 calls later, on call 45.
    waves.bigShotTimer += 1;
    if (waves.bigShotTimer <= 6) return;
    waves.bigShotTimer = 0;
    waves.burstCount += 1;
    if (waves.burstCount < 4) {
        playSound(sounds.laserGunTiny2);
        shoot(alien.x + 93, alien.y + 183, 0, 4, 14);
        return;
    }
    waves.burstCount = 0;
    waves.bigShotTimer = -10;
}

// At either end it charges down half of the time and otherwise turns back along the top.
void sweepEnd(AlienRecord& alien, float end, bool reached, float turnSpeed) {
    // Drawn before the test for the end, so each sweep step uses up one random number whether or
    // not it turns.
    const bool charge = gameRandom() % 2 == 1;
    if (!reached) return;
    alien.x = end;
    if (charge) {
        alien.vx = 0;
        alien.vy = 10;
    } else {
        alien.vx = turnSpeed;
    }
}

// A nonzero vx means sweeping and vx 0 a charge. The life test sits in the sweeping branches, so a
// charge under way finishes before the phase changes. From y 20 a charge takes 38 steps of 10 to
// reach 400, and as many back.
void topSweep(AlienRecord& alien) {
    if (alien.vx < 0 && alien.x > kLeftEnd) {
        // Going left, the giant enters kHover already falling; going right, vy stays 0 and it
        // hovers first, unless the same step starts a charge.
        if (alien.life < 1700) {
            alien.counter = kHover;
            alien.vy = 0.1f;
        }
        burst(alien);
        alien.x += alien.vx;
        sweepEnd(alien, kLeftEnd, alien.x <= kLeftEnd, 4);
    }
    // After a turn at the left end vx is 4, so this branch runs in the same step too and x goes
    // from 20 to 24.
    if (alien.vx > 0 && alien.x < kRightEnd) {
        if (alien.life < 1700 && alien.counter > kRetreat) alien.counter = kHover;
        burst(alien);
        alien.x += alien.vx;
        sweepEnd(alien, kRightEnd, alien.x >= kRightEnd, -4);
    }
    alien.y += alien.vy;
    if (alien.vy > 0) animate(alien, 33, 34, 10);
    if (alien.y <= kTop && alien.vy < 0) {
        animate(alien, 33, 33, alien.frameTicks);
        alien.frame = 33;
        alien.frameTick = 0;
        alien.y = kTop;
        alien.vx = alien.x < 300 ? 4.0f : -4.0f;
        alien.vy = 0;
    }
    if (alien.y >= kChargeFloor) {
        alien.vy = -10;
        stomp();
    }
}

// Out through the bottom it comes back from above to a new place, a phase further on when
// it has been hurt enough.
void leaveThroughBottom(AlienRecord& alien) {
    // With 1400 life or more the counter stays as it is, and the giant hovers again after its
    // return. The new vx is the speed spinAndBounce will use.
    if (alien.life < 1400 && alien.counter > kLastHover) {
        alien.counter = kBounce;
        alien.vx = 4;
    }
    alien.heading = 300;
    alien.stateTime = 0;
    alien.moveState = kReturning;
    alien.x = static_cast<float>(gameRandom() % 380 + 210);
    alien.y = -200;
    alien.originX = alien.x;
    alien.originY = -200;
    alien.diveDelay = gameRandom() % 20 + 30;
    alien.homeX = static_cast<float>(randomPlace(800, alien.width));
    alien.homeY = static_cast<float>(gameRandom() % 100);
    alien.vy = 0;
}

// While vy is 0 the timer runs: nothing happens before 120, then the giant drifts up with its
// lasers on, and past 500 it starts to fall. A fall leaves the timer at 450, so a hover starting
// there lasts 51 steps, not the 501 it takes from 0.
void hoverAndFall(AlienRecord& alien) {
    animate(alien, 33, 34, 12);
    if (alien.vy < 0) alien.y += alien.vy;
    if (alien.vy > 0) {
        alien.y += alien.vy;
        alien.vy = std::min(alien.vy + 0.2f, 8.0f);
        // Held between 120 and 500, the timer keeps the lasers on all through the fall and keeps
        // vy from being set back to 0.1.
        waves.bigShotTimer = 450;
        if (alien.y >= 600) {
            leaveThroughBottom(alien);
            return;
        }
    }
    waves.bigShotTimer += 1;
    if (waves.bigShotTimer < 120) return;
    if (alien.vy == 0) alien.vy = -0.2f;
    if (waves.bigShotTimer > 500) {
        alien.vy = 0.1f;
        waves.bigShotTimer = 0;
    }
    game.fx->drawTwinLasers(&alien);
}

void spin(AlienRecord& alien) {
    alien.heading += 4;
    if (alien.heading > 360) alien.heading = 0;
}

void fade(AlienRecord& alien) {
    animate(alien, 35, 36, 10);
    alien.power = 0.05f;
    alien.counter = kFaded;
    ship().alertTintSpeed = -0.01f;
    playSound(sounds.elephantEvil);
    game.fx->spawnParticle(alien.x + 40, alien.y + 40, 18);
    sendToNewPlace(alien);
    spawnReinforcement();
}

// Each bounce counts toward kBouncesBeforeFading; the count was zeroed during the entry.
void bounce(AlienRecord& alien) {
    spray(alien, 6);
    stomp();
    alien.vx = -alien.vx;
    waves.bounceCount += 1;
}

void spinAndBounce(AlienRecord& alien) {
    spin(alien);
    spray(alien, 6);
    alien.x += alien.vx;
    if (alien.x <= 0 || alien.x >= 600) bounce(alien);
    if (alien.y <= 0 || alien.y >= 400) bounce(alien);
    if (waves.bounceCount >= kBouncesBeforeFading) fade(alien);
}

void mortarShot(const AlienRecord& alien) {
    // Gives a sideways speed from -3.0 to 2.9; the upward speed is 2 to 6.
    const int v = gameRandom() % 60 - 30;
    playSound(sounds.laserGunTiny2);
    shoot(alien.x + 98, alien.y + 5, static_cast<float>(v) / 10,
          -static_cast<float>(gameRandom() % 5 + 2), 10);
}

// One step of 1 toward the target: up while below, then down while above.
void stepToward(float& value, float target) {
    // A whole number lands on the target exactly. A fraction does not: 299.5 goes up to 300.5 and
    // back to 299.5 in one call.
    if (value < target) value += 1;
    if (value > target) value -= 1;
}

void approach(AlienRecord& alien) {
    for (int i = 0; i < 2; ++i) stepToward(alien.x, 300);
    for (int i = 0; i < 2; ++i) stepToward(alien.y, 100);
    for (int i = 0; i < 3; ++i) {
        if (alien.heading > 0) alien.heading -= 1;
    }
    // Either condition is enough, so the toss may start before the giant is upright or before it
    // is at height 100.
    if (alien.y == 100 || alien.heading == 0) {
        alien.vy = -2;
        alien.counter = kToss;
    }
    if (alien.heading == 0 && gameRandom() % 10 == 1) mortarShot(alien);
}

// Gravity of 0.21 a step works against the starting vy of -2: from y 100 it climbs for ten steps
// to about 89, then drops past 200. By then vy has reached its cap of 5, and the rampage carries
// on with it.
void toss(AlienRecord& alien) {
    alien.y += alien.vy;
    if (alien.y >= 200) alien.counter = kRampage;
    alien.vy = std::min(alien.vy + 0.21f, 5.0f);
    if (gameRandom() % 6 == 1) mortarShot(alien);
}

void rampageBounce(AlienRecord& alien) {
    // High up the wall knocks the spray's timer on without a volley.
    if (alien.y < 200) spray(alien, 1000);
    stomp();
}

void rampage(AlienRecord& alien) {
    // The rest of the step still runs; giantStep then sees the new counter and calls retreat at
    // once.
    if (alien.life < 500) {
        alien.counter = kRetreat;
        animate(alien, 36, 36, 10);
    }
    spin(alien);
    spray(alien, 15);
    alien.x += alien.vx;
    alien.y += alien.vy;
    if (alien.x <= 0 || alien.x >= 600) {
        rampageBounce(alien);
        alien.vx = -alien.vx;
    }
    if (alien.y <= 0 || alien.y >= 400) {
        rampageBounce(alien);
        alien.vy = -alien.vy;
    }
}

void retreat(AlienRecord& alien) {
    ship().alertTintSpeed = 0.01f;
    playSound(sounds.teleportBack);
    game.fx->spawnParticle(alien.x + 40, alien.y + 40, 18);
    sendToNewPlace(alien);
    // Moving the counter on makes the retreat, with its sound and particle, happen once.
    alien.counter = kLastHover;
}

} // namespace

void giantStep(AlienRecord& alien) {
    switch (alien.counter) {
    case kTopSweep:
        if (alien.y < kTop) {
            enter(alien);
        } else {
            topSweep(alien);
        }
        return;
    case kHover:
    case kLastHover:
        hoverAndFall(alien);
        return;
    case kBounce:
        spinAndBounce(alien);
        return;
    case kApproach:
        approach(alien);
        return;
    case kToss:
        toss(alien);
        return;
    case kRampage:
        rampage(alien);
        if (alien.counter == kRetreat) retreat(alien);
        return;
    case kRetreat:
        retreat(alien);
        return;
    // kFaded ends here: the giant takes no step of its own in that phase.
    default:
        return;
    }
}
