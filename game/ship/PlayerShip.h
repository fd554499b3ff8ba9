#pragma once
// The player's ship: position and movement, the energy that is both life and weapon gauge,
// the score, the shot pools, the lightning, the backgrounds and the capture-and-rescue state.
// The aliens and the effects read and change its fields directly.
#include "engine/graphics/KGraphic.h"
#include "game/ship/ShipRecords.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

struct AlienRecord;
struct EnemyShot;

class PlayerShip {
public:
    // Loads the ship's pictures, hands the weapons picture to the current effects manager as
    // its sprite sheet, runs the background step once and resets for the difficulty
    // preference.
    PlayerShip();
    ~PlayerShip();
    PlayerShip(const PlayerShip&) = delete;
    PlayerShip& operator=(const PlayerShip&) = delete;

    // A fresh ship for a new game or a continue.
    void resetForNewGame(int newDifficulty);

    // Backgrounds: the change-over through black, then scrolling with water or lava layers.
    void updateBackground(int backgroundNumber, int scrollSpeed);
    void drawBackground();

    // Input and movement; fires on a new press and on every repeat.
    void update();
    // The ship with its shadow and twin, the rescue flight and the shield.
    void draw();
    void drawShield();
    // Mouse button, Space, Z, left Ctrl and, with the gamepad option, buttons 1 and 2.
    bool isFireHeld() const;

    // Weapons and shots.
    void fire();
    void spawnNeedle(float sx, float sy, float svx, float svy);
    void spawnDart(float sx, float sy, float svx, float svy);
    void spawnBlast(float sx, float sy, float svx, float svy);
    void spawnFireball(float sx, float sy, float svx, float svy);
    void spawnLaserBeam(float sx, float sy, float svx, float svy);
    void spawnLaserBolt(float sx, float sy, float svx, float svy);
    int freeLaserBeamSlots() const;
    void updateShots();
    // Empties the four shot pools and starts the arcs afresh.
    void clearShots();

    // The strongest weapon's lightning.
    void updateMaxPower();
    void arcStep(bool fireHeld);
    void initArcs();

    // Energy limits, weapon choice, alarm, bar, destruction and the continue screen; true
    // when the game is over.
    bool updateStatus();
    // The continue screen; true when the player gives up.
    bool runContinueScreen();
    void drawEnergyBar();
    void explode(bool atTwin);
    void recordBestScore();

    // Hits and kill rewards. While a hit pass is open, the hit tests look only at the shots
    // that were in flight when it opened: shots end but never start while the aliens and
    // their projectiles move.
    void openHitPass();
    void closeHitPass();
    void hitByAlien(AlienRecord* alien);
    void hitEgg(EnemyShot* projectile);
    void killAlien(AlienRecord* alien);

    // Capture and rescue.
    float pullByBeam(AlienRecord* alien);
    void drawHeldShip(float ax, float ay, float angle, AlienRecord* alien);
    void drawHeldShipShadow(float ax, float ay, float angle, AlienRecord* alien);
    void updateReturn();
    // The twin was hit: it is gone, with a burst where it flew.
    void loseTwin();

    // The boxes that aliens, projectiles, lasers and bonuses test against.
    Box shipBox() const { return {x + 10, y + 10, x + 36, y + 60}; }
    Box twinBox() const { return {x + 53, y + 10, x + 78, y + 60}; }

    float bgScrollStep = 0.4f;
    // Arcs 0-4 leave the ship's guns, 5-9 the twin's.
    std::array<ArcRecord, 10> arcs{};
    std::unique_ptr<KGraphic> shipPicture;
    std::unique_ptr<KGraphic> bgPicture;
    std::unique_ptr<KGraphic> bgSecondPicture;
    std::unique_ptr<KGraphic> weaponsPicture;
    std::unique_ptr<KGraphic> barPicture;
    float bgBrightness = 0;
    // 0 fading out, 1 fading in, 2 steady.
    std::int32_t bgState = 0;
    std::int32_t bgCurrent = -1;
    bool returnActive = false;
    bool captureActive = false;
    float heldShipX = 0;
    float heldShipY = 0;
    float heldShipAngle = 0;
    std::int32_t score = 0;
    // Green and blue of the background colour, 0.5..1: below 1 the red alert is on.
    float alertTint = 1;
    float alertTintSpeed = 0;
    // 0..100; the ship is alive while it is above 0.
    float energy = 0;
    float scrollMode = 0;
    std::int16_t difficulty = 1;
    float x = 400;
    float y = 486;
    float vx = 0;
    float vy = 0;
    float maxSpeedX = 3;
    float maxSpeedY = 3;
    // Rotation while a tractor beam pulls the ship; the controls wait while it is not 0.
    float spinAngle = 0;
    // 1 + the bullets on screen.
    std::int32_t shotCount = 0;
    float shield = 0;
    bool maxPowerMode = false;
    bool captured = false;
    // The rescued copy flies docked 41 pixels to the right.
    bool twin = false;
    std::int32_t shipCount = 1;
    bool waterOverlay = false;
    bool lavaUnderlay = false;
    bool autofire = false;
    std::uint8_t weaponKind = 0;
    std::uint8_t weaponLevel = 0;
    std::int32_t shotLimit = 4;
    std::array<ShotRecord, 60> bullets{};
    std::array<ShotRecord, 11> fireballs{};
    std::array<ShotRecord, 4> laserBeams{};
    std::array<ShotRecord, 8> laserBolts{};

private:
    enum class ShotPool : std::uint8_t { bolt, beam, fireball, bullet };
    struct ShotInFlight {
        ShotRecord* shot;
        ShotPool pool;
    };
    // The shots in flight, bolts, beams, fireballs and bullets, each pool in its order:
    // those of the open hit pass, or collected now.
    std::span<const ShotInFlight> shotsInFlight();
    void collectShotsInFlight();

    std::array<ShotInFlight, 83> inFlight_{};
    std::size_t inFlightCount_ = 0;
    bool hitPassOpen_ = false;
};

// The inclusive rectangle test of every collision.
bool boxesOverlap(float l1, float t1, float r1, float b1, float l2, float t2, float r2, float b2);
inline bool boxesOverlap(const Box& a, const Box& b) {
    return boxesOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}
