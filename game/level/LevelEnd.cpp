#include "engine/input/KControls.h"
#include "game/app/ScreenInput.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/level/WaveSteps.h"
#include "game/replay/ReplaySession.h"

#include <cstdint>

namespace {

// With this many aliens or more the level goes on; with fewer it lingers for a while.
constexpr int kFewAliens = 5;
constexpr int kLingerLimit = 700;
// Holding L and N ends the level at once.
constexpr std::uint8_t kKeyL = 36;
constexpr std::uint8_t kKeyN = 38;

bool bigAlienLeft() {
    return findLayerAlienOfKind(9) || findLayerAlienOfKind(22) || findLayerAlienOfKind(8);
}

} // namespace

bool anyLayerWaiting() {
    for (int i = 0; i < waves.runLayerCount; ++i) {
        const LevelLayer* layer = levelState.levelFile.layer(i);
        if (layer && !layerStarted(*layer)) return true;
    }
    return false;
}

bool isLevelOver() {
    if (bigAlienLeft()) return false;
    if (waves.aliveCount >= kFewAliens) waves.lingerFrames = 0;
    if (KControls::isKeyDown(kKeyL) && KControls::isKeyDown(kKeyN)) {
        waitWhile([] { return KControls::isKeyDown(kKeyN); });
        noteTestKeys();
        return true;
    }
    if (anyLayerWaiting()) {
        waves.lingerFrames = 0;
        return false;
    }
    if (waves.aliveCount >= kFewAliens) return false;
    if (waves.aliveCount <= 0) return true;
    waves.lingerFrames += 1;
    return waves.lingerFrames > kLingerLimit;
}
