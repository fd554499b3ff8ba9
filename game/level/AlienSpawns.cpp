#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/SoundState.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/AlienParts.h"
#include "game/level/LevelLimits.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveSteps.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// What a new alien is made of; frameTicks 0 leaves the slot's own pace.
struct SpawnKind {
    std::int32_t kind;
    std::int32_t firstFrame;
    std::int32_t lastFrame;
    std::int32_t frameTicks;
};

constexpr SpawnKind kVisitor{5, 13, 13, 0};
constexpr SpawnKind kReinforcement{8, 15, 15, 0};
constexpr SpawnKind kSmallAimer{3, 11, 11, 3};
constexpr SpawnKind kSecondAimer{17, 27, 27, 50};

// Hatchlings by gameRandom() % (the number the level allows); later levels allow more of the list.
constexpr std::array<SpawnKind, 7> kHatchlings{{
    {4, 12, 12, 0},
    {14, 18, 18, 0},
    {15, 19, 19, 0},
    {11, 1, 2, 3},
    {13, 20, 21, 3},
    kSecondAimer,
    kSmallAimer,
}};
// Over background 2 the small aimer hatches in place of the second one.
constexpr int kSecondAimerChoice = 5;
constexpr int kAimerlessBackground = 2;

int hatchlingChoices() {
    if (game.levelNumber < 12) return 5;
    if (game.levelNumber <= 22) return 6;
    return 7;
}

// A new alien's size is its first picture's; a missing picture gives 0. Formation places are
// drawn with the width inside the playfield, so it stays below the playfield's width.
float pictureSize(int frame, bool width) {
    const KGraphic* picture = spritePicture(levelState.spriteBank, frame);
    if (!picture) return 0;
    return width ? std::clamp(picture->getWidth(), 0.0f, kMaxAlienWidth) : picture->getHeight();
}

// A fresh free-flying alien in the slot, flying from (x, y) to a random formation place.
void spawnInto(AlienRecord& alien, const SpawnKind& what, float x, float y) {
    alien.kind = what.kind;
    alien.firstFrame = what.firstFrame;
    alien.lastFrame = what.lastFrame;
    alien.frame = what.firstFrame;
    if (what.frameTicks > 0) alien.frameTicks = what.frameTicks;
    alien.frameTick = 0;
    alien.width = pictureSize(what.firstFrame, true);
    alien.height = pictureSize(what.firstFrame, false);
    alien.freeMove = 1;
    alien.pathPos = 99999;
    alien.active = 1;
    alien.killedByPlayer = 0;
    alien.hitLeft = alien.hitRight = alien.hitTop = alien.hitBottom = 2;
    alien.x = alien.originX = x;
    alien.y = alien.originY = y;
    alien.homeX = static_cast<float>(gameRandom() % 720 + 45);
    alien.homeY = static_cast<float>(gameRandom() % 180 + 20);
    alien.moveState = kReturning;
    alien.heading = static_cast<float>(gameRandom() % 360);
    alien.diveDelay = gameRandom() % 20 + 30;
    alien.stateTime = 0;
    alien.life = static_cast<float>(kindLife(levelState.spriteBank, what.kind));
}

AlienRecord* inactiveLayerSlot() {
    return findLayerSlot([](const AlienRecord& alien) { return alien.active == 0; });
}

bool isBigAlien(std::int32_t kind) {
    return kind == 8 || kind == 9 || kind == 22;
}

// A hatchling never takes a big alien's slot, not even an empty one.
AlienRecord* hatchingSlot() {
    LevelFile& level = levelState.levelFile;
    for (int i = 0; i < level.layerCount(); ++i) {
        LevelLayer& layer = *level.layer(i);
        if (!layerStarted(layer)) continue;
        for (AlienRecord& alien : layer.aliens) {
            if (alien.active != 1 && !isBigAlien(alien.kind)) return &alien;
        }
    }
    return nullptr;
}

const SpawnKind& hatchlingKind() {
    const int choice = gameRandom() % hatchlingChoices();
    if (choice == kSecondAimerChoice && game.backgroundNumber == kAimerlessBackground) {
        return kSmallAimer;
    }
    return kHatchlings[static_cast<std::size_t>(choice)];
}

} // namespace

void randomVisitor() {
    AlienRecord* slot = inactiveLayerSlot();
    if (!slot) return;
    spawnInto(*slot, kVisitor, 400, -50);
    slot->power = 1;
}

void spawnReinforcement() {
    AlienRecord* slot = inactiveLayerSlot();
    if (slot) spawnInto(*slot, kReinforcement, 300, -200);
}

bool hatchAlien(float x, float y) {
    AlienRecord* slot = hatchingSlot();
    if (!slot) return false;
    spawnInto(*slot, hatchlingKind(), x, y);
    slot->power = 1;
    if (!isPlaying(sounds.birth)) playSound(sounds.birth);
    return true;
}
