// Construction, reset and the spawn operations of the effects manager's pools.
#include "game/fx/FxManager.h"

#include "engine/graphics/GlyphTables.h"
#include "engine/system/Paths.h"
#include "game/app/GameRandom.h"
#include "game/fx/FxSupport.h"

#include <cmath>

namespace {

struct BonusPictureFile {
    // The index in bonusPictures, which lets the rows stand in any order.
    int type;
    const char* path;
};

// Loading order, not type order.
constexpr BonusPictureFile kBonusPictureFiles[] = {
    {0, "data\\gfx\\bonus\\shield.tga"},    {5, "data\\gfx\\bonus\\smartbomb.tga"},
    {1, "data\\gfx\\bonus\\speedup.tga"},   {2, "data\\gfx\\bonus\\powerup.tga"},
    {3, "data\\gfx\\bonus\\bonus1000.tga"}, {4, "data\\gfx\\bonus\\maxpower.tga"},
    {7, "data\\gfx\\bonus\\electro.tga"},   {6, "data\\gfx\\bonus\\autofire.tga"},
};

struct ShotDamage {
    int type;
    float damage;
};

// Only the exceptions are listed; types 1 to 4, for instance, cost kDefaultShotDamage.
constexpr ShotDamage kShotDamage[] = {{5, 5}, {6, 6}, {9, 7.5f}, {10, 7.5f}, {12, 15}, {14, 10}};
constexpr float kDefaultShotDamage = 2.5f;

float damageOfType(int type) {
    for (const ShotDamage& row : kShotDamage) {
        if (row.type == type) return row.damage;
    }
    return kDefaultShotDamage;
}

// Muzzle offsets of the guns that flash, turned with the gun.
struct FlashMuzzle {
    int type;
    float dx;
    float dy;
    float radius;
};

// dx and dy lead from the given point to the gun's pivot, and radius from there to the muzzle. For
// type 10, angle 0 puts the flash at (+20, +46), below the pivot, and 90 degrees puts it at about
// (+47, +19).
constexpr FlashMuzzle kFlashMuzzles[] = {{10, 20, 19, 27}, {12, 15, 24, 27}, {16, 12, 25, 20}};
constexpr float kDegreesPerRadian = 57.2957763671875f;

} // namespace

FxManager::FxManager() {
    for (const BonusPictureFile& file : kBonusPictureFiles) {
        auto picture = std::make_unique<KGraphic>();
        // The result is not checked, so the slot holds a picture object whether or not its file
        // could be loaded.
        picture->loadPicture(makePath(file.path), true, true);
        bonusPictures[file.type] = std::move(picture);
    }
    font = std::make_unique<KBitmapFont>(makePath("data\\gfx\\fonte2.tga"), kEffectsFontGlyphs);
    reset();
}

FxManager::~FxManager() {
    for (auto& picture : bonusPictures) picture.reset();
    font.reset();
}

void FxManager::setSpriteSheet(KGraphic* picture) {
    spriteSheet = picture;
    // Changing the sheet also clears all effects in flight, so it belongs between scenes and not
    // in the middle of a wave.
    reset();
}

// Only the alive marks are cleared. The other fields keep old values, so a spawn has to set each
// field that its update reads.
void FxManager::reset() {
    for (PraiseWord& word : praiseWords) word.life = 0;
    for (Bonus& bonus : bonuses) bonus.life = 0;
    for (Worm& worm : worms) worm.active = false;
    for (Spark& spark : sparks) spark.life = 0;
    for (Flash& flash : flashes) flash.life = 0;
    for (Particle& particle : particles) particle.life = 0;
    for (EnemyShot& shot : enemyShots) shot.life = 0;
}

bool FxManager::particlesAllDead() const {
    for (const Particle& particle : particles) {
        if (particle.life > 0) return false;
    }
    return true;
}

void FxManager::spawnParticle(float px, float py, int kind) {
    Particle* particle = firstDead(particles);
    // Leaves before any random number is drawn, so a full pool also changes what later callers of
    // gameRandom receive.
    if (!particle) return;
    particle->kind = kind;
    particle->x = px;
    particle->y = py;
    particle->fadeStep = 0.1f;
    // A remainder of 0 to 99 gives a speed from -2.5 to 2.45 on each axis.
    particle->vx = static_cast<float>(gameRandom() % 100 - 50) / 20;
    particle->vy = static_cast<float>(gameRandom() % 100 - 50) / 20;
    particle->zoom = 1;
    particle->life = 1;
    // Gives 0.015 to just under 0.035, so particles spawned together do not all share one decay.
    particle->decay = static_cast<float>(gameRandom() % 200) / 10000 + 0.015f;
    particle->angle = static_cast<float>(gameRandom() % 360);
}

void FxManager::spawnSpark(float px, float py, float, float) {
    Spark* spark = firstDead(sparks);
    if (!spark) return;
    // Scatters the spark by -3 to 2 pixels on each axis, so that a trail does not form a clean
    // line.
    spark->x = px + static_cast<float>(gameRandom() % 6 - 3);
    spark->y = py + static_cast<float>(gameRandom() % 6 - 3);
    spark->life = 0.6f;
}

void FxManager::spawnFlash(float px, float py, float angle, int type) {
    Flash* flash = firstDead(flashes);
    if (!flash) return;
    flash->type = type;
    flash->life = 0.8f;
    flash->angle = angle;
    flash->x = px;
    flash->y = py;
    // The angle arrives in degrees and is stored that way for drawing; only the sine and cosine
    // below need radians.
    const float r = angle / kDegreesPerRadian;
    for (const FlashMuzzle& muzzle : kFlashMuzzles) {
        // A type without a row keeps the given point as its position; updateFlashesAndSparks then
        // drops it undrawn.
        if (muzzle.type != type) continue;
        flash->x = px + muzzle.dx + muzzle.radius * std::sin(r);
        flash->y = py + muzzle.dy + muzzle.radius * std::cos(r);
    }
}

void FxManager::spawnEnemyShot(float px, float py, float svx, float svy, int type) {
    EnemyShot* shot = firstDead(enemyShots);
    if (!shot) return;
    shot->x = px;
    shot->y = py;
    shot->vx = svx;
    shot->vy = svy;
    shot->type = type;
    // Also the starting zoom of type 11 and the starting fade of type 13, so changing it alters
    // how those two look and how long they last.
    shot->life = 1;
    shot->angle = 0;
    // Cleared because the record may have belonged to an egg or spore whose old count would make
    // the new one hatch or burst early.
    shot->timer = 0;
    shot->damage = damageOfType(type);
}

void FxManager::killAllEnemyShots() {
    for (EnemyShot& shot : enemyShots) shot.life = 0;
}
