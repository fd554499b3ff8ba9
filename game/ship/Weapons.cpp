/*
 * Fires the player's shots, then moves and draws them. fire() turns the weapon kind and level into
 * volleys from the gun tables, and each gun calls a spawn method that claims an inactive record in
 * one of four fixed pools. updateShots() moves the active records, ends those that left the field
 * and draws the rest. The two meet in shotCount, which updateShots() recounts and new bullets
 * raise, so the shot limit already sees bullets fired since the last step.
 */
#include "engine/audio/KSample.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

#include <algorithm>
#include <span>

namespace {

// What a spawn puts into its record besides position and velocity.
struct ShotKind {
    float hitsLeft;
    float damage;
    float width;
    float height;
    float srcX1;
    float srcY1;
    float srcX2;
    float srcY2;
};

// In field order: the needle has 1 frame of contact, damage 1, a box 6 wide and 10 high, and the
// sprite from (5, 33) to (11, 43).
constexpr ShotKind kNeedle = {1, 1, 6, 10, 5, 33, 11, 43};
constexpr ShotKind kDart = {2, 2, 8, 18, 23, 31, 31, 50};
constexpr ShotKind kBlast = {100, 0.5f, 31, 70, 88, 7, 119, 77};
constexpr ShotKind kFireball = {1, 15, 16, 31, 60, 156, 76, 187};
constexpr ShotKind kLaserBeam = {100, 0.32f, 10, 171, 166, 4, 176, 175};
constexpr ShotKind kLaserBolt = {100, 0.25f, 7, 59, 189, 17, 196, 76};

// One gun of a volley: where the shot leaves relative to the ship, and its velocity.
struct Gun {
    float dx;
    float dy;
    float vx;
    float vy;
};

constexpr Gun kFrontGuns[] = {{13, 5, 0, -6}, {27, 5, 0, -6}};
// Level 1 fires the first two, level 2 all four.
constexpr Gun kSideGuns[] = {{2, 26, -1, -6}, {38, 26, 1, -6}, {2, 26, -2, -6}, {38, 26, 2, -6}};
// How many entries of kSideGuns fire at each level. The index must stay within 0 to 2, which
// fire() ensures by capping the level.
constexpr std::size_t kSideGunsByLevel[] = {0, 2, 4};
// Fireballs start downwards: updateShots() takes 0.2 off the speed per step, so this one sinks for
// about 7 steps before it climbs.
constexpr Gun kFireballGun[] = {{15, -5, 0, 1.5f}};
// The speed of 2 is also how spawnFireball() recognises a side fireball, so the two must change
// together.
constexpr Gun kSideFireballGuns[] = {{0, 20, 0, 2}, {30, 20, 0, 2}};
constexpr Gun kBlastGun[] = {{10, -5, 0, -8}};
constexpr Gun kLaserGuns[] = {{11, -5, 0, -6}, {24, -5, 0, -6}};
// With the twin the laser volleys alternate: the twin's bolts, then the ship's slower ones.
constexpr Gun kTwinBoltGuns[] = {{11 + 41, -5, 0, -6}, {24 + 41, -5, 0, -6}};
constexpr Gun kShipBoltGuns[] = {{11, -5, 0, -4}, {24, -5, 0, -4}};
constexpr Gun kSideBoltGuns[] = {{5, 0, 0, -5}, {33, 0, 0, -5}};

constexpr float kTwinOffset = 41;
// Beams glued to the ship line up on its two guns, in pool order.
constexpr float kFirstBeamGun = 11;
// The second gun is at 11 + 13 = 24, the same offsets as in kLaserGuns.
constexpr float kBeamGunSpacing = 13;
// The ship's nose, below the ship's top: an attached beam is cut there.
constexpr float kNoseDepth = 10;

// Claims the first inactive record, or returns null when the pool is full. The whole record is
// overwritten, so nothing of an earlier shot survives. ShotRecord lists height before width, the
// reverse of ShotKind.
ShotRecord* take(std::span<ShotRecord> pool, const ShotKind& kind, float sx, float sy, float svx,
                 float svy) {
    const auto free =
        std::find_if(pool.begin(), pool.end(), [](const ShotRecord& s) { return !s.active; });
    if (free == pool.end()) return nullptr;
    *free = ShotRecord{true,          sx,          sy,          svx,        svy,
                       kind.hitsLeft, kind.damage, kind.height, kind.width, kind.srcX1,
                       kind.srcY1,    kind.srcX2,  kind.srcY2,  0,          false};
    return &*free;
}

// At the top a shot lives until its full height has passed the edge, a needle until y is below
// -10. The other sides test its top left corner.
bool offPlayfield(const ShotRecord& shot) {
    return shot.x < 0 || shot.x >= 800 || shot.y < -shot.height || shot.y >= 600;
}

using Spawn = void (PlayerShip::*)(float, float, float, float);

// The guns in order from the ship, then, when it flies docked, the same from the twin.
void volley(PlayerShip& ship, Spawn spawn, std::span<const Gun> guns, bool withTwin = true) {
    // The ship's guns come first, so when a bullet volley reaches the limit midway, the twin's
    // shots are the ones dropped.
    for (const Gun& gun : guns) (ship.*spawn)(ship.x + gun.dx, ship.y + gun.dy, gun.vx, gun.vy);
    if (!withTwin || !ship.twin) return;
    for (const Gun& gun : guns) {
        (ship.*spawn)(ship.x + kTwinOffset + gun.dx, ship.y + gun.dy, gun.vx, gun.vy);
    }
}

void play(KSample* sound) {
    if (sound) sound->play();
}

// shotCount is recounted by every shot step and grows with every bullet spawned since.
bool overShotLimit(const PlayerShip& ship) {
    // The recount starts at 1, so this comparison allows exactly the limit: with a limit of 4 and
    // one ship, 3 bullets give 4 and a fourth may start, while 4 bullets give 5 and the next is
    // refused.
    return ship.shotCount > ship.shotLimit * ship.shipCount;
}

// The sound plays once per call, even when the pool turned out to be full.
void spawnBullet(PlayerShip& ship, const ShotKind& kind, KSample* sound, float sx, float sy,
                 float svx, float svy) {
    if (overShotLimit(ship)) return;
    if (take(ship.bullets, kind, sx, sy, svx, svy)) ++ship.shotCount;
    play(sound);
}

void drawShot(KGraphic& picture, const ShotRecord& shot) {
    picture.blit(shot.srcX1, shot.srcY1, shot.srcX2, shot.srcY2, static_cast<int>(shot.x),
                 static_cast<int>(shot.y));
}

} // namespace

void PlayerShip::spawnNeedle(float sx, float sy, float svx, float svy) {
    spawnBullet(*this, kNeedle, sounds.shot, sx, sy, svx, svy);
}

void PlayerShip::spawnDart(float sx, float sy, float svx, float svy) {
    spawnBullet(*this, kDart, sounds.shot, sx, sy, svx, svy);
}

void PlayerShip::spawnBlast(float sx, float sy, float svx, float svy) {
    spawnBullet(*this, kBlast, sounds.tir2, sx, sy, svx, svy);
}

void PlayerShip::spawnFireball(float sx, float sy, float svx, float svy) {
    // Fireballs do not raise shotCount, so bullets still in flight are what can refuse one here;
    // beyond that the pool's 11 records are the cap.
    if (overShotLimit(*this)) return;
    if (ShotRecord* shot = take(fireballs, kFireball, sx, sy, svx, svy)) {
        // The side fireballs climb more slowly.
        shot->targetVy = svy == 2 ? -7.0f : -8.5f;
    }
}

void PlayerShip::spawnLaserBeam(float sx, float sy, float svx, float svy) {
    // Two attached beams fill both guns. A third would be lined up by updateShots() at 11 + 2 * 13
    // = 37, where there is no gun.
    const auto attachedBeams =
        std::count_if(laserBeams.begin(), laserBeams.end(),
                      [](const ShotRecord& s) { return s.active && s.attached; });
    if (attachedBeams > 1) return;
    if (ShotRecord* shot = take(laserBeams, kLaserBeam, sx, sy, svx, svy)) shot->attached = true;
}

void PlayerShip::spawnLaserBolt(float sx, float sy, float svx, float svy) {
    if (overShotLimit(*this)) return;
    take(laserBolts, kLaserBolt, sx, sy, svx, svy);
}

int PlayerShip::freeLaserBeamSlots() const {
    return static_cast<int>(std::count_if(laserBeams.begin(), laserBeams.end(),
                                          [](const ShotRecord& s) { return !s.active; }));
}

void PlayerShip::fire() {
    // The lightning reads the fire button itself in updateMaxPower().
    if (maxPowerMode) return;
    const std::size_t level = std::min<std::size_t>(weaponLevel, 2);
    const std::span<const Gun> sideGuns(kSideGuns, kSideGunsByLevel[level]);
    switch (weaponKind) {
    case 0:
        volley(*this, &PlayerShip::spawnNeedle, kFrontGuns);
        volley(*this, &PlayerShip::spawnNeedle, sideGuns);
        break;
    case 1:
        volley(*this, &PlayerShip::spawnDart, kFrontGuns);
        volley(*this, &PlayerShip::spawnDart, sideGuns);
        break;
    case 2:
        // Played here once per volley, because spawnFireball() makes no sound.
        if (shotCount <= shotLimit) playFireballSound();
        volley(*this, &PlayerShip::spawnFireball, kFireballGun);
        if (level == 2) volley(*this, &PlayerShip::spawnFireball, kSideFireballGuns);
        break;
    case 3:
        volley(*this, &PlayerShip::spawnBlast, kBlastGun);
        break;
    case 4:
        // Left to finish before it starts again, so repeated fire does not cut it short.
        if (sounds.laser && !sounds.laser->isPlaying()) sounds.laser->play();
        if (twin) {
            // Flipped before use: from 0 the first volley is the twin's, the next the ship's. The
            // tables already hold the final offsets, so volley() must not add the twin's again.
            shipState.laserBoltToggle = shipState.laserBoltToggle == 0 ? 1 : 0;
            volley(*this, &PlayerShip::spawnLaserBolt,
                   shipState.laserBoltToggle == 1 ? kTwinBoltGuns : kShipBoltGuns, false);
        } else if (freeLaserBeamSlots() > 1) {
            volley(*this, &PlayerShip::spawnLaserBeam, kLaserGuns, false);
        }
        if (level == 2) volley(*this, &PlayerShip::spawnLaserBolt, kSideBoltGuns);
        break;
    default:
        // The lightning fires on its own.
        break;
    }
}

void PlayerShip::updateShots() {
    shotCount = 1;
    for (ShotRecord& shot : bullets) {
        if (!shot.active) continue;
        shot.x += shot.vx;
        shot.y += shot.vy;
        if (offPlayfield(shot)) {
            shot.active = false;
        } else {
            ++shotCount;
        }
    }
    for (ShotRecord& shot : fireballs) {
        if (!shot.active) continue;
        shot.x += shot.vx;
        // Stopping at the target, rather than waiting for an exact match, is needed because steps
        // of 0.2 in floats may never equal it.
        if (shot.vy != shot.targetVy) {
            shot.vy -= 0.2f;
            if (shot.vy <= shot.targetVy) shot.vy = shot.targetVy;
        }
        shot.y += shot.vy;
        if (offPlayfield(shot)) shot.active = false;
    }
    for (ShotRecord& shot : laserBolts) {
        if (!shot.active) continue;
        shot.y += shot.vy;
        shot.x += shot.vx;
        if (offPlayfield(shot)) shot.active = false;
    }
    float beamGun = kFirstBeamGun;
    for (ShotRecord& shot : laserBeams) {
        if (!shot.active) continue;
        shot.y += shot.vy;
        shot.x += shot.vx;
        // While attached, a beam follows the ship sideways whatever its own vx. Only attached
        // beams advance the gun offset, so beams already released do not shift the pair.
        if (shot.attached) {
            shot.x = x + beamGun;
            beamGun += kBeamGunSpacing;
        }
        if (offPlayfield(shot)) shot.active = false;
    }

    for (const ShotRecord& shot : bullets) {
        if (shot.active) drawShot(*weaponsPicture, shot);
    }
    for (const ShotRecord& shot : fireballs) {
        if (shot.active) drawShot(*weaponsPicture, shot);
    }
    const float nose = y + kNoseDepth;
    for (ShotRecord& shot : laserBeams) {
        if (!shot.active) continue;
        // How much of the beam still lies below the nose. With the ship at rest, a new beam moves
        // from y - 5 to y - 11 in its first step, so 171 - 11 - 10 = 150 rows are hidden and 21
        // show; each further step reveals 6 more. The ship's vx is copied in meanwhile, so a
        // released beam keeps the sideways speed of its last growing step.
        const float below = shot.y + shot.height - nose;
        if (below > 0) {
            // Still growing out of the guns: only the part above the nose shows.
            shot.vx = vx;
            const float bottom = shot.srcY2 - below;
            if (bottom > shot.srcY1) {
                weaponsPicture->blit(shot.srcX1, shot.srcY1, shot.srcX2, bottom,
                                     static_cast<int>(shot.x), static_cast<int>(shot.y));
            }
        } else {
            // Releasing the beam frees its gun, which lets spawnLaserBeam() accept the next pair.
            shot.attached = false;
            drawShot(*weaponsPicture, shot);
        }
    }
    for (const ShotRecord& shot : laserBolts) {
        if (shot.active) drawShot(*weaponsPicture, shot);
    }
}

void PlayerShip::clearShots() {
    for (std::span<ShotRecord> pool :
         {std::span<ShotRecord>(bullets), std::span<ShotRecord>(fireballs),
          std::span<ShotRecord>(laserBeams), std::span<ShotRecord>(laserBolts)}) {
        // Clearing the flag is enough, since take() rewrites the rest. shotCount keeps its old
        // value until updateShots() recounts it.
        for (ShotRecord& shot : pool) shot.active = false;
    }
    // This also drops the arcs' pointers to their target aliens.
    initArcs();
}
