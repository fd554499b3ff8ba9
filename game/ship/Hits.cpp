/*
 * Settles by overlapping boxes what the ship and its shots do to an alien or an egg, and what
 * contact costs the ship. hitByAlien tests the body first and then each shot in flight; hitEgg
 * walks the same list. Between openHitPass and closeHitPass that list is a snapshot shared by the
 * calls, while outside a pass each call collects it afresh. A shot spent during a pass stays
 * listed, so its active flag must be tested again before use.
 */
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxRecords.h"
#include "game/level/LevelRecords.h"
#include "game/ship/CombatSounds.h"
#include "game/ship/PlayerShip.h"

bool boxesOverlap(float l1, float t1, float r1, float b1, float l2, float t2, float r2, float b2) {
    // Touching edges count as overlap: a box ending at 10 meets one starting at 10.
    return t1 <= b2 && b1 >= t2 && l1 <= r2 && r1 >= l2;
}

namespace {

// Contact is charged on each call that finds it, so an alien resting on the ship keeps hurting
// both.
constexpr float kContactDamage = 1;
constexpr float kContactCost = 0.6f;
constexpr float kShieldedContactCost = 0.04f;
constexpr float kContactPower = 0.6f;
// A bullet with this sprite is the piercing blast.
constexpr float kBlastSpriteX = 88;
constexpr int kEggType = 8;
constexpr int kSporeType = 9;

Box alienBox(const AlienRecord& alien) {
    // The hit margins are insets from the picture's sides: x 100, width 40 and margins of 5 give
    // 105 to 135.
    return {alien.x + alien.hitLeft, alien.y + alien.hitTop, alien.x + alien.width - alien.hitRight,
            alien.y + alien.height - alien.hitBottom};
}

Box shotBox(const ShotRecord& shot) {
    return {shot.x, shot.y, shot.x + shot.width - 2, shot.y + shot.height - 2};
}

// Fireballs are round: their corners do not hit.
Box fireballBox(const ShotRecord& shot) {
    return {shot.x + 2, shot.y + 2, shot.x + shot.width - 2, shot.y + shot.height - 2};
}

Box eggBox(const EnemyShot& egg) {
    // A fixed area 10 wide and 14 high, whatever the record's type.
    return {egg.x + 2, egg.y + 2, egg.x + 12, egg.y + 16};
}

void spawnParticles(float px, float py, int kind, int count) {
    if (!game.fx) return;
    for (int i = 0; i < count; ++i) game.fx->spawnParticle(px, py, kind);
}

bool isCarrier(const AlienRecord& alien) {
    return alien.kind == 2 && alien.carriesShip;
}

// Everything the shots do to one alien in one call.
class AlienHit {
public:
    AlienHit(PlayerShip& ship, AlienRecord& alien) : ship_(ship), alien_(alien) {}

    void bodyContact() {
        if (ship_.energy <= 0 || alien_.power < kContactPower || alien_.kind == 2) return;
        const Box box = alienBox(alien_);
        if (boxesOverlap(ship_.shipBox(), box)) {
            damage(kContactDamage);
            // Any shield above zero gives the low cost, even one still building up or fading.
            ship_.energy -= ship_.shield != 0 ? kShieldedContactCost : kContactCost;
            if (ship_.energy < 0) ship_.energy = 0;
        } else if (ship_.twin && boxesOverlap(ship_.twinBox(), box)) {
            // The twin is tested only when the ship itself was missed. One touch loses it, and the
            // shield is not consulted.
            damage(kContactDamage);
            ship_.loseTwin();
        }
    }

    // A shot stays in flight; a release or a kind-2 alien removes a beam.
    void laser(ShotRecord& shot, bool isBeam) {
        if (!hits(shotBox(shot))) return;
        if (isBeam && alien_.kind == 2) shot.active = false;
        alien_.life -= shot.damage;
        spawnParticles(alien_.x + alien_.width / 2, alien_.y + alien_.height / 2, 5, 2);
        // Must come before the death test: release sets life to 0, so the carrier dies however
        // much it had left.
        if (isCarrier(alien_)) release(shot);
        deathTest();
    }

    void fireball(ShotRecord& shot) {
        if (!hits(fireballBox(shot))) return;
        if (isCarrier(alien_)) release(shot);
        shot.active = false;
        playSound(sounds.fireballHit);
        spawnParticles(shot.x + 6, shot.y - 2, 10, 11);
        alien_.life -= shot.damage;
        deathTest();
    }

    void bullet(ShotRecord& shot) {
        if (!hits(shotBox(shot))) return;
        // Hits are counted per call, not per alien, so a piercing bullet that still overlaps the
        // same alien in the next call uses up another one.
        shot.hitsLeft -= 1;
        if (shot.hitsLeft <= 0) shot.active = false;
        if (isCarrier(alien_)) release(shot);
        alien_.life -= shot.damage;
        // The sparks and the hit sound here are for an alien that survives; a fatal hit goes
        // straight to kill.
        if (alien_.life > 0) {
            if (shot.srcX1 == kBlastSpriteX) {
                spawnParticles(shot.x + 8, shot.y + 8, 5, 4);
            } else {
                spawnParticles(shot.x, shot.y, 3, 3);
            }
            playSound(sounds.simpleAlienHit);
        } else {
            kill();
        }
    }

private:
    // Once the alien is destroyed in this call, later shots pass through its wreck: the kill
    // is paid once.
    bool hits(const Box& shot) const {
        return alien_.active && boxesOverlap(shot, alienBox(alien_));
    }

    void damage(float amount) {
        alien_.life -= amount;
        deathTest();
    }

    void deathTest() {
        if (alien_.life <= 0) kill();
    }

    void kill() {
        // Cleared before anything else, because hits relies on it to refuse the remaining shots of
        // this call.
        alien_.active = 0;
        ship_.killAlien(&alien_);
    }

    // The carrier lets the captured ship go and dies.
    void release(ShotRecord& shot) {
        // Both flags together start updateReturn on the ship's next draw.
        ship_.returnActive = true;
        ship_.captureActive = true;
        alien_.life = 0;
        shot.active = false;
    }

    PlayerShip& ship_;
    AlienRecord& alien_;
};

} // namespace

void PlayerShip::collectShotsInFlight() {
    // The order of the four collects is the order in which shots strike. Entries point into the
    // pools, and inFlight_ must have room for every slot of all four.
    inFlightCount_ = 0;
    auto collect = [this](auto& pool, ShotPool kind) {
        for (ShotRecord& shot : pool) {
            if (shot.active) inFlight_[inFlightCount_++] = {&shot, kind};
        }
    };
    collect(laserBolts, ShotPool::bolt);
    collect(laserBeams, ShotPool::beam);
    collect(fireballs, ShotPool::fireball);
    collect(bullets, ShotPool::bullet);
}

std::span<const PlayerShip::ShotInFlight> PlayerShip::shotsInFlight() {
    // The span views the member array, so the next collection changes what it shows.
    if (!hitPassOpen_) collectShotsInFlight();
    return {inFlight_.data(), inFlightCount_};
}

void PlayerShip::openHitPass() {
    // Shots fired after this are not seen until the list is collected again, so each pass needs
    // its closeHitPass.
    collectShotsInFlight();
    hitPassOpen_ = true;
}

void PlayerShip::closeHitPass() {
    hitPassOpen_ = false;
}

void PlayerShip::hitByAlien(AlienRecord* alien) {
    if (!alien || !alien->active) return;
    // Such an alien is left out entirely, from contact as well as from shots.
    if (alien->kind == 22 && alien->power < 1) return;
    AlienHit hit(*this, *alien);
    hit.bodyContact();
    for (const auto& [shot, pool] : shotsInFlight()) {
        if (!shot->active) continue;
        switch (pool) {
        case ShotPool::bolt:
            hit.laser(*shot, false);
            break;
        case ShotPool::beam:
            hit.laser(*shot, true);
            break;
        case ShotPool::fireball:
            hit.fireball(*shot);
            break;
        case ShotPool::bullet:
            hit.bullet(*shot);
            break;
        }
    }
}

// Every shot that overlaps the egg in this frame is spent on it.
void PlayerShip::hitEgg(EnemyShot* projectile) {
    if (!projectile || projectile->life <= 0) return;
    if (projectile->type != kEggType && projectile->type != kSporeType) return;
    for (const ShotInFlight& entry : shotsInFlight()) {
        ShotRecord& shot = *entry.shot;
        // Fireballs use the plain shot box here, which reaches two pixels further left and up than
        // the one used against aliens.
        if (!shot.active || !boxesOverlap(shotBox(shot), eggBox(*projectile))) continue;
        spawnParticles(projectile->x + 8, projectile->y + 10, 15, 6);
        projectile->life = 0;
        shot.active = false;
        playSound(sounds.oeuf);
    }
}
