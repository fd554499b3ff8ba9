#include "engine/platform/video/Presentation.h"

#include <emscripten.h>

namespace {

// The page reads the count of frames shown (its tests measure the frame rate with it).
EM_JS(void, countFrameShown, (), { Module.framesShown = (Module.framesShown || 0) + 1; });

} // namespace

namespace platform {

void presentSwappedFrame() {
    countFrameShown();
    emscripten_sleep(0);
}

} // namespace platform
