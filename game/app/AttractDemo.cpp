#include "game/app/AttractDemo.h"

#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayListing.h"
#include "game/replay/ReplaySession.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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

// The best game of each list and skill that has one among the player's own: the demos
// once there are some.
std::vector<std::string> ownBestGames() {
    const std::vector<ListedReplay> listed = listReplays(replaysFolder());
    std::vector<std::string> best;
    for (int scene = 1; scene <= 2; ++scene) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            for (int skill = 1; skill <= 3; ++skill) {
                for (const ListedReplay* r : bestOf(listed, scene, difficulty, skill, 1)) {
                    best.push_back(r->path);
                }
            }
        }
    }
    return best;
}

// The next of the player's own best games; false when there is none to play.
bool playOwnBest() {
    const std::vector<std::string> own = ownBestGames();
    if (own.empty()) return false;
    theApp.ownDemo = (theApp.ownDemo + 1) % own.size();
    std::string error;
    const auto replay = readReplayFile(own[theApp.ownDemo], error);
    if (!replay) return false;
    playReplay(*replay, Watching::demo);
    waitWhile(isAnythingHeld);
    return true;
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
    if (playOwnBest()) return;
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
