#include "engine/system/MessageBox.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"

#include <algorithm>
#include <array>

namespace {

// The room a gap keeps when no alien of the level came before it.
constexpr int kFirstSpacing = 10;
constexpr int kSpacingMargin = 8;
// Aliens wait here, off the screen, until their turn on the path comes.
constexpr float kWaitingPosition = 850;

struct HitInsets {
    float left, right, top, bottom;
};

// How a kind looks when its level starts: its animation and its hit box.
struct KindLook {
    std::int32_t kind;
    std::int32_t firstFrame;
    std::int32_t lastFrame;
    // Above 0: the first picture is firstFrame + gameRandom() % startSpread, so that a line of
    // these aliens does not flap in step.
    std::int32_t startSpread;
    std::int32_t frameTicks;
    std::int32_t frameTick;
    // Kinds whose hit box the level designer draws keep the file's insets.
    bool insetsFromFile;
    HitInsets insets;
};

constexpr HitInsets kSmallInsets{2, 2, 2, 2};
constexpr HitInsets kHeavyInsets{16, 16, 2, 16};
constexpr HitInsets kLargestInsets{47, 47, 47, 47};

constexpr std::array<KindLook, 20> kKindLooks{{
    {2, 10, 10, 0, 2, 0, false, kSmallInsets},  {3, 11, 11, 0, 2, 1, false, kSmallInsets},
    {4, 12, 12, 0, 2, 0, false, kSmallInsets},  {5, 13, 13, 0, 2, 0, false, kSmallInsets},
    {6, 7, 9, 2, 8, 1, false, kSmallInsets},    {7, 3, 6, 3, 10, 0, false, kSmallInsets},
    {8, 15, 15, 0, 2, 0, false, kHeavyInsets},  {9, 16, 16, 0, 2, 0, false, kHeavyInsets},
    {10, 14, 14, 0, 2, 0, false, kSmallInsets}, {11, 1, 2, 0, 3, 0, false, kSmallInsets},
    {12, 17, 17, 0, 2, 0, false, kSmallInsets}, {13, 20, 21, 0, 3, 0, false, kSmallInsets},
    {14, 18, 18, 0, 2, 0, false, kSmallInsets}, {15, 19, 19, 0, 2, 0, false, kSmallInsets},
    {16, 22, 24, 0, 35, 1, true, {}},           {17, 27, 27, 0, 50, 1, false, kSmallInsets},
    {18, 25, 25, 0, 500, 1, true, {}},          {20, 29, 31, 3, 9, 0, false, kSmallInsets},
    {21, 32, 32, 0, 2, 0, false, kSmallInsets}, {22, 33, 33, 0, 2, 0, false, kLargestInsets},
}};

const KindLook* lookOf(std::int32_t kind) {
    const auto* found = std::find_if(kKindLooks.begin(), kKindLooks.end(),
                                     [kind](const KindLook& look) { return look.kind == kind; });
    return found == kKindLooks.end() ? nullptr : found;
}

// Kinds without a look of their own keep the file's pictures and hit box.
void applyLook(AlienRecord& alien) {
    alien.frameTicks = 2;
    alien.frameTick = 1;
    const KindLook* look = lookOf(alien.kind);
    if (!look) return;
    alien.firstFrame = look->firstFrame;
    alien.lastFrame = look->lastFrame;
    alien.frame = look->firstFrame;
    if (look->startSpread > 0) alien.frame += gameRandom() % look->startSpread;
    alien.frameTicks = look->frameTicks;
    alien.frameTick = look->frameTick;
    if (look->insetsFromFile) return;
    alien.hitLeft = look->insets.left;
    alien.hitRight = look->insets.right;
    alien.hitTop = look->insets.top;
    alien.hitBottom = look->insets.bottom;
}

void prepareHeavyWithCannons(AlienRecord& alien) {
    alien.vx = -8;
    alien.vy = 0;
    alien.sweep = -1;
    alien.counter = 0;
    alien.fade = 1;
    alien.power = 1;
}

// The largest alien ignores the path and starts above the screen.
void prepareLargest(AlienRecord& alien) {
    alien.moveState = kOwnBehaviour;
    alien.freeMove = 1;
    alien.x = 300;
    alien.y = -300;
    alien.homeX = 300;
    alien.homeY = -300;
    alien.vx = 0;
    alien.vy = 0.5f;
    alien.sweep = -1;
    alien.fade = 1;
    alien.heading = 180;
    alien.power = 1;
}

// The aliens of a layer enter its path one behind the other, each its height and a margin
// behind the one before; a gap keeps the room of the alien before it. The room of the last
// alien carries over into the next layer.
struct PathSpacing {
    int offset = 0;
    int spacing = kFirstSpacing;
};

void placeOnPath(AlienRecord& alien, PathSpacing& line) {
    alien.life = alien.maxLife = static_cast<float>(kindLife(levelState.spriteBank, alien.kind));
    alien.homeX -= alien.width / 2;
    alien.homeY -= alien.height / 2;
    alien.targeted = 0;
    alien.freeMove = 0;
    alien.pathPos = static_cast<float>(line.offset);
    line.spacing = static_cast<int>(alien.height + kSpacingMargin);
    line.offset =
        static_cast<int>(static_cast<float>(line.offset) - (alien.height + kSpacingMargin));
    if (alien.kind == 22) {
        alien.moveState = kOwnBehaviour;
        alien.freeMove = 1;
        alien.pathPos = 99999;
        alien.counter = 1000;
    } else {
        alien.moveState = kOnLayerPath;
        alien.x = alien.y = kWaitingPosition;
        alien.counter = 0;
    }
    alien.killedByPlayer = 0;
}

void prepareSlot(AlienRecord& alien, PathSpacing& line) {
    alien.kamikazePath = 0;
    alien.reserved196 = 0;
    if (alien.active == 0) return;
    // One carrier at a time: a carrier still flying from an earlier level keeps the place.
    if (alien.kind == 2 && findFreeAlienOfKind(2)) {
        alien.active = 0;
        return;
    }
    alien.reserved188 = 0;
    alien.power = 1;
    alien.diveCount = 0;
    // The phased-out form is reached only in flight.
    if (alien.kind == 19) alien.kind = 18;
    applyLook(alien);
    if (alien.kind == 9) prepareHeavyWithCannons(alien);
    if (alien.kind == 22) prepareLargest(alien);
    if (alien.kind == 1) {
        alien.active = 0;
        line.offset -= line.spacing;
        return;
    }
    placeOnPath(alien, line);
}

// Aliens of a layer without a path never appear (the level tool says so): they are switched
// off, so that nothing waits for them, not even the level's end for a big one.
void switchOff(LevelLayer& layer) {
    for (AlienRecord& alien : layer.aliens) alien.active = 0;
}

void prepareLayers() {
    releaseLayers(false);
    LevelFile& level = levelState.levelFile;
    PathSpacing line;
    for (int i = 0; i < waves.runLayerCount; ++i) {
        level.buildPath(i);
        LevelLayer* layer = level.layer(i);
        if (!layer || level.presentAlienCount(i) == 0) continue;
        if (level.pathPoints(i).empty()) {
            switchOff(*layer);
            continue;
        }
        line.offset = 0;
        for (AlienRecord& alien : layer->aliens) prepareSlot(alien, line);
    }
}

} // namespace

bool openLevel(const char* path) {
    game.shakeFrames = 0;
    LevelFile& level = levelState.levelFile;
    if (!level.load(path)) {
        showMessageBox(path, "error opening level");
        return false;
    }
    waves.runLayerCount = level.layerCount();
    waves.scrollCounter = static_cast<float>(level.levelLength() + kScrollStartLead);
    // The frames a few aliens linger are counted afresh for every level: a level that ended
    // that way would otherwise end the next one at once.
    waves.lingerFrames = 0;
    if (waves.runLayerCount <= 0) {
        showMessageBox("no layers in this level", "");
        return false;
    }
    prepareLayers();
    return true;
}
