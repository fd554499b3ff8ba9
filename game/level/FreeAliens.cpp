/*
 * Keeps the aliens that outlive a level in waves.freeAliens and searches or damages aliens there
 * and in the level's layers. carryOverAliens copies the living aliens out of the layers into free
 * slots, so it has to run before releaseLayers(true), which resets the records it copies from. The
 * searches hand out pointers straight into the layers or the free list, so a wipe changes what
 * such a pointer shows.
 */
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/level/WaveSteps.h"
#include "game/ship/PlayerShip.h"

namespace {

constexpr int kSmartBombDamage = 20;

bool isAlien(const AlienRecord& alien) {
    return alien.kind > 1 && alien.active != 0;
}

// Every alien of every layer, layer by layer, slot by slot.
template <typename Visit> void forEachLayerAlien(Visit visit) {
    LevelFile& level = levelState.levelFile;
    for (int i = 0; i < level.layerCount(); ++i) {
        for (AlienRecord& alien : level.layer(i)->aliens) visit(alien);
    }
}

// Keeps the first match in layer order; the visit has no early exit, so the remaining aliens are
// walked without effect.
AlienRecord* firstLayerAlien(bool (*matches)(const AlienRecord&)) {
    AlienRecord* found = nullptr;
    forEachLayerAlien([&](AlienRecord& alien) {
        if (!found && matches(alien)) found = &alien;
    });
    return found;
}

bool untargetedOnScreen(const AlienRecord& alien) {
    return isAlien(alien) && alien.pathPos > 0 && alien.targeted != 1 && alien.x >= 0 &&
           alien.x <= 800 && alien.y >= 0 && alien.y <= 600;
}

bool anyOnScreen(const AlienRecord& alien) {
    return isAlien(alien) && alien.pathPos > 0 && alien.x >= 0 && alien.x < 800 && alien.y >= 0 &&
           alien.y < 600;
}

// Life 21 survives with 1 left; life 20 reaches 0 and dies. The record is already inactive when
// killAlien receives it.
void damage(AlienRecord& alien) {
    alien.life -= kSmartBombDamage;
    if (alien.life > 0) return;
    alien.active = 0;
    game.ship->killAlien(&alien);
}

AlienRecord* freeSlotForCarrying() {
    for (AlienRecord& slot : waves.freeAliens.aliens) {
        if (slot.active != 1) return &slot;
    }
    return nullptr;
}

// With no free slot the alien stays active in its layer, unchanged.
void carryOver(AlienRecord& alien) {
    AlienRecord* slot = freeSlotForCarrying();
    if (!slot) return;
    // An alien still on its way in flies straight to its formation place in the next level.
    if (alien.moveState == kOnLayerPath) {
        alien.moveState = kReturning;
        alien.stateTime = 0;
        alien.pathPos = 2;
        alien.beamTime = 0;
        alien.diveDelay = gameRandom() % 20 + 30;
        alien.originX = alien.x;
        alien.originY = alien.y;
    }
    *slot = alien;
    // The alien has moved: its old slot would otherwise go on running as a second copy while
    // the level stays loaded (after the last level, or when the next one fails to open).
    alien.active = 0;
}

} // namespace

void clearFreeAliens() {
    waves.freeAliens = LevelLayer{};
}

// Slots form the outer loop, so with two layers the order is layer 0 slot 0, layer 1 slot 0, layer
// 0 slot 1. When free slots run short, the layers share them instead of the first taking all.
void carryOverAliens() {
    LevelFile& level = levelState.levelFile;
    for (int j = 0; j < kAliensPerLayer; ++j) {
        for (int i = 0; i < level.layerCount(); ++i) {
            AlienRecord& alien = *level.alien(i, j);
            if (isAlien(alien)) carryOver(alien);
        }
    }
}

// Without wipe the aliens keep their records, but updateLayer skips a layer whose points are gone.
void releaseLayers(bool wipe) {
    LevelFile& level = levelState.levelFile;
    for (int i = 0; i < level.layerCount(); ++i) {
        level.releasePath(i);
        if (!wipe) continue;
        LevelLayer& layer = *level.layer(i);
        layer.reserved0 = 0;
        for (AlienRecord& alien : layer.aliens) alien = AlienRecord{};
    }
}

AlienRecord* findFreeAlienOfKind(int kind) {
    for (AlienRecord& alien : waves.freeAliens.aliens) {
        if (alien.active != 0 && alien.kind == kind) return &alien;
    }
    return nullptr;
}

AlienRecord* findLayerAlienOfKind(int kind) {
    return findLayerSlot(
        [kind](const AlienRecord& alien) { return alien.active != 0 && alien.kind == kind; });
}

// Falls back to an alien already targeted when no fresh one is on screen, and gives null when the
// screen holds none.
AlienRecord* pickArcTarget() {
    if (AlienRecord* fresh = firstLayerAlien(untargetedOnScreen)) return fresh;
    return firstLayerAlien(anyOnScreen);
}

// Layer aliens at path position 1 or less are not shown yet and are spared; free aliens have no
// such test.
void damageAllAliens() {
    forEachLayerAlien([](AlienRecord& alien) {
        if (isAlien(alien) && alien.pathPos > 1.0f) damage(alien);
    });
    for (AlienRecord& alien : waves.freeAliens.aliens) {
        if (isAlien(alien)) damage(alien);
    }
}
