/*
 * Measures how long the devices stay untouched and plays recorded games in turn. Idle counting and
 * the wait after a demo share one test for held input.
 */
#include "game/app/AttractDemo.h"

#include "engine/input/KControls.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"

#include <cstdio>

namespace {

bool anythingHeld(const InputFrame& devices) {
    bool held = devices.mouseButton || (devices.joystick && devices.joystickButtons != 0);
    for (int i = 0; i < InputFrame::kKeyCount; ++i) held = held || devices.key(i);
    return held;
}

} // namespace

bool IdleFrames::frame() {
    const InputFrame devices = KControls::readDevices();
    const bool moved = devices.mouseX != lastX_ || devices.mouseY != lastY_;
    lastX_ = devices.mouseX;
    lastY_ = devices.mouseY;
    // Any input restarts the count at 0; the limit is 30000 / 14 = 2142 quiet frames in a row.
    frames_ = anythingHeld(devices) || moved ? 0 : frames_ + 1;
    return frames_ >= kAttractFrames;
}

void runAttractDemo() {
    // Gives 1, 2, 1 and so on from 0; moving on before the read keeps an unreadable demo from
    // blocking the other.
    theApp.demoScene = theApp.demoScene % 2 + 1;
    char name[64];
    std::snprintf(name, sizeof name, "data\\demos\\scene%d.replay", theApp.demoScene);
    std::string error;
    const auto replay = readReplayFile(makePath(name), error);
    if (!replay || !replayMismatch(*replay).empty()) return;
    playReplay(*replay, Watching::demo);
    waitWhile([] { return anythingHeld(KControls::readDevices()); });
}
