#pragma once
// Everything short-lived that is neither the ship nor an alien: explosion particles, sparks,
// muzzle flashes, enemy projectiles, falling bonuses, praise words and worms, each in a fixed
// pool inside the one manager. A spawn takes the first free record by index and a spawn into
// a full pool is dropped; records are updated and drawn in index order.
#include "engine/graphics/KBitmapFont.h"
#include "engine/graphics/KGraphic.h"
#include "game/fx/FxRecords.h"

#include <array>
#include <memory>

struct AlienRecord;

class FxManager {
public:
    // Loads the bonus pictures and the praise font, then resets every pool.
    FxManager();
    ~FxManager();
    FxManager(const FxManager&) = delete;
    FxManager& operator=(const FxManager&) = delete;

    // The ship's weapons picture, source of every effect sprite; resets every pool.
    void setSpriteSheet(KGraphic* picture);
    void reset();
    bool particlesAllDead() const;

    void spawnParticle(float px, float py, int kind);
    // a and b have no effect.
    void spawnSpark(float px, float py, float a, float b);
    void spawnFlash(float px, float py, float angle, int type);
    void spawnEnemyShot(float px, float py, float svx, float svy, int type);
    void spawnPraise(float px, float py);
    void dropBonus(const AlienRecord* alien);
    void spawnWorm();
    // Every enemy projectile dies at once (the smart bomb, the electro blast).
    void killAllEnemyShots();

    // Per-frame steps, in the wave runtime's order.
    // Flashes, sparks, then the enemy projectiles.
    void updateEnemyShots();
    void updateFlashesAndSparks();
    void drawEggShadows();
    void drawBonusShadows();
    // Bonuses, particles, then the worms unless the water layer swims them.
    void updateParticles();
    void updateBonuses();
    void updateWorm(int i);
    void updatePraise();

    // Alien weapons: flames, the charging cannon, lasers that hurt the ship directly, and
    // the tractor beam (returns the beam-done marker).
    void drawExhaust(float px, float py, float size);
    void drawFlame(float px, float py, float size);
    void fireCannon(AlienRecord* alien, float px, float py, float final);
    void drawLaserColumn(float px, float py);
    void drawTwinLasers(const AlienRecord* alien);
    float drawTractorBeam(AlienRecord* alien);

    // Not owned: the ship's weapons picture.
    KGraphic* spriteSheet = nullptr;
    std::unique_ptr<KBitmapFont> font;
    // Particles, worms and praise words alive in the current frame.
    int liveCount = 0;
    std::array<EnemyShot, 300> enemyShots{};
    std::array<PraiseWord, 10> praiseWords{};
    std::array<Bonus, 10> bonuses{};
    std::array<std::unique_ptr<KGraphic>, 10> bonusPictures;
    std::array<Spark, 400> sparks{};
    std::array<Particle, 400> particles{};
    std::array<Flash, 400> flashes{};
    std::array<Worm, 5> worms{};
};
