/*
 * Switches drawing, the showing of frames and the effects' sound off for as long as the object
 * lives.
 */
#include "game/replay/UnseenFrames.h"

#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/platform/Backend.h"
#include "game/app/AppState.h"

#include <limits>

UnseenFrames::UnseenFrames() {
    platform::suspendDrawing(true);
    theDisplay->setFramesPerPresent(std::numeric_limits<int>::max());
    KSample::setMasterVolumes(-1, 0);
    KSample::setEffectsHeard(false);
}

void UnseenFrames::drawAgain() {
    platform::suspendDrawing(false);
}

UnseenFrames::~UnseenFrames() {
    platform::suspendDrawing(false);
    theDisplay->setFramesPerPresent(1);
    KSample::setEffectsHeard(true);
    // The volume comes from the preferences, not from a value saved by the constructor, so a
    // change made meanwhile holds.
    KSample::setMasterVolumes(-1, theApp.preferences.effectsVolume);
}
