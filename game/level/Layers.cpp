/*
 * Advances and draws the aliens of one layer for a frame, and draws their shadows. updateLayer
 * passes each living alien to updateLayerAlien, which counts it, tests it against the ship and
 * then moves it along the layer's path, or through alienStep once freeMove is set. An alien
 * switches over at the end of its path, in leavePath. The counts go into waves, where the test for
 * the end of the level reads aliveCount.
 */
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/fx/FxManager.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/level/WaveSteps.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>
#include <span>

namespace {

// Aliens advance this many path points per frame.
constexpr float kPathStep = 4;
constexpr int kWaveStartDelay = 50;
constexpr int kEggInterval = 10;
constexpr int kEggShot = 8;
constexpr float kShadowOffsetX = -25;
constexpr float kShadowOffsetY = 12;
constexpr float kShadowOpacity = 0.2f;

bool onPlayfield(float x, float y) {
    return x >= 0 && x <= 800 && y >= 0 && y <= 600;
}

// Centres the picture on the point: at point x 300 an alien 60 wide gets x 270.
void placeOnPoint(AlienRecord& alien, const PathPoint& point) {
    alien.x = static_cast<float>(point.x) - alien.width / 2;
    alien.y = static_cast<float>(point.y) - alien.height / 2;
}

// The last alien of a layer shot down on its path raises the layer's one praise word.
void checkWavePraise(LevelLayer& layer, const AlienRecord& alien) {
    // Called once the dead alien is inactive, so it does not count itself. The marker set to -1
    // keeps the word from coming up again.
    const bool anyLeft = std::any_of(std::begin(layer.aliens), std::end(layer.aliens),
                                     [](const AlienRecord& a) { return a.active == 1; });
    if (anyLeft || layer.praiseMarker < 0) return;
    game.fx->spawnPraise(alien.x, alien.y);
    layer.praiseMarker = -1;
}

// All egg layers share one timer, so two of them fill it twice as fast. Near the side edges the
// timer is not reset, and the egg drops as soon as an alien is back inside.
void layEggs(const AlienRecord& alien) {
    waves.eggTimer += 1;
    if (waves.eggTimer <= kEggInterval) return;
    if (!isPlaying(sounds.oeuf)) playSound(sounds.oeuf);
    if (alien.x > 10 && alien.x < 760) {
        game.fx->spawnEnemyShot(alien.x + 20, alien.y + 40, 0, 0, kEggShot);
        waves.eggTimer = 0;
    }
}

void drawOnPath(AlienRecord& alien) {
    // Kinds 3 and 17 face the ship instead of their path and leave no trail.
    switch (alien.kind) {
    case 3:
    case 17:
        alien.drawAngle = bearingToShip(alien);
        drawAlienPicture(alien, alien.drawAngle, 1);
        return;
    case 7:
    case 20:
        layEggs(alien);
        break;
    default:
        trailStep(alien, alien.heading);
        break;
    }
    drawAlienPicture(alien, alien.heading, 1);
}

// At the end of its path an alien leaves for its formation place, unless it ended off the
// screen or its place lies outside the playfield.
int leavePath(AlienRecord& alien, std::span<const PathPoint> points) {
    // An alien switched off here still runs through the rest of this step and is drawn a last time
    // on the final point.
    if (!onPlayfield(alien.x, alien.y) || !onPlayfield(alien.homeX, alien.homeY)) {
        alien.active = 0;
    }
    alien.freeMove = 1;
    alien.stateTime = 0;
    alien.moveState = kReturning;
    alien.heading = static_cast<float>(points.back().heading);
    return static_cast<int>(points.size()) - 1;
}

// Needs at least one point, which updateLayer checks. A negative pathPos works as a delay: an
// alien starting at -40 does nothing for ten frames before it reaches point 0.
void pathStep(AlienRecord& alien, std::span<const PathPoint> points) {
    const int n = static_cast<int>(points.size());
    int p = static_cast<int>(alien.pathPos);
    alien.pathPos += kPathStep;
    // The first points only line the alien up; it shows from the third on.
    if (p < 2) {
        if (p >= 0 && p < n) {
            placeOnPoint(alien, points[static_cast<std::size_t>(p)]);
            alien.heading = static_cast<float>(points.back().heading);
        }
        return;
    }
    // Tests the position already advanced. With 100 points, p = 88 gives 92 and stays on the path;
    // p = 92 gives 96, so the alien leaves and is placed on point 99. This also keeps p inside the
    // list.
    if (alien.pathPos < static_cast<float>(n - 4)) {
        alien.heading = static_cast<float>(points[static_cast<std::size_t>(p)].heading);
    } else {
        p = leavePath(alien, points);
    }
    alien.drawAngle = alien.heading;
    fireTest(alien);
    placeOnPoint(alien, points[static_cast<std::size_t>(p)]);
    // Kept up to date on the path, so the flight to the formation has the path's last position as
    // its origin.
    alien.originX = alien.x;
    alien.originY = alien.y;
    drawOnPath(alien);
}

void updateLayerAlien(LevelLayer& layer, AlienRecord& alien, std::span<const PathPoint> points) {
    waves.aliveCount += 1;
    if (alien.moveState == kDiving) waves.divingCount += 1;
    game.ship->hitByAlien(&alien);
    // The hit test may have ended the alien. It is still in this frame's aliveCount, and praise is
    // considered only for one that was on its path.
    if (alien.active == 0) {
        if (alien.freeMove == 0) checkWavePraise(layer, alien);
        return;
    }
    animationStep(alien);
    if (alien.freeMove == 1) {
        alienStep(alien);
        return;
    }
    pathStep(alien, points);
}

} // namespace

void updateLayer(int i) {
    LevelFile& level = levelState.levelFile;
    LevelLayer* layer = level.layer(i);
    const std::span<const PathPoint> points = level.pathPoints(i);
    if (!layer || level.presentAlienCount(i) < 1 || points.empty() || !layerStarted(*layer)) {
        return;
    }
    // Equality, not a threshold: with a trigger of 300 the sound plays in a frame where the
    // counter stands at exactly 250.
    if (static_cast<float>(layer->trigger - kWaveStartDelay) == waves.scrollCounter) {
        playSound(sounds.waveStart);
    }
    for (AlienRecord& alien : layer->aliens) {
        if (alien.kind > 1 && alien.active != 0) updateLayerAlien(*layer, alien, points);
    }
}

void drawLayerShadows(int i) {
    LevelFile& level = levelState.levelFile;
    LevelLayer* layer = level.layer(i);
    if (!layer || level.presentAlienCount(i) < 1 || !layerStarted(*layer)) return;
    for (AlienRecord& alien : layer->aliens) {
        // Leaves out aliens that are not shown yet.
        if (alien.kind > 1 && alien.active != 0 && alien.pathPos > 1.0f) drawAlienShadow(alien);
    }
}

void drawAlienShadow(AlienRecord& alien) {
    if (alien.kind == 2 && alien.carriesShip == 1) {
        game.ship->drawHeldShipShadow(alien.x, alien.y, alien.drawAngle, &alien);
    }
    if (alien.kind == 19) return;
    KGraphic* picture = spritePicture(levelState.spriteBank, alien.frame);
    if (!picture) return;
    // At full opacity the picture keeps the tint: a faint black silhouette.
    KGraphic::setColor(0, 0, 0, kShadowOpacity);
    picture->blitEx(0, 0, picture->getWidth(), picture->getHeight(),
                    static_cast<int>(alien.x + kShadowOffsetX),
                    static_cast<int>(alien.y + kShadowOffsetY), alien.drawAngle, 1, 1);
    // The colour is shared by all drawing, so it goes back to white or later pictures would be
    // tinted too.
    KGraphic::setColor(1, 1, 1, 1);
}
