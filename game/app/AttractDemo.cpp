#include "game/app/AttractDemo.h"

#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"

#include <cstdio>
#include <optional>

namespace {

// The scene's demo when this program can play it; why not is said on the terminal, once a run.
std::optional<Replay> playableDemo(int scene) {
    char name[64];
    std::snprintf(name, sizeof name, "data\\demos\\scene%d.replay", scene);
    const std::string path = makePath(name);
    std::string error;
    auto replay = readReplayFile(path, error);
    if (replay) error = replayMismatch(*replay);
    if (error.empty()) return replay;
    const unsigned bit = 1u << scene;
    if ((theApp.demosReported & bit) == 0) {
        theApp.demosReported |= bit;
        std::fprintf(stderr, "Oru-Vek: the demo %s is skipped: %s\n", path.c_str(), error.c_str());
    }
    return std::nullopt;
}

} // namespace

bool IdleFrames::frame() {
    const InputFrame devices = KControls::readDevices();
    const bool moved = devices.mouseX != lastX_ || devices.mouseY != lastY_;
    lastX_ = devices.mouseX;
    lastY_ = devices.mouseY;
    frames_ = isAnythingHeld() || moved ? 0 : frames_ + 1;
    return frames_ >= kAttractFrames;
}

void runAttractDemo() {
    // Each scene's in turn; one that cannot play gives its turn to the other's.
    for (int tries = 0; tries < 2; ++tries) {
        theApp.demoScene = theApp.demoScene % 2 + 1;
        if (const auto replay = playableDemo(theApp.demoScene)) {
            playReplay(*replay, Watching::demo);
            waitWhile(isAnythingHeld);
            return;
        }
    }
    theApp.demosUnplayable = true;
}
