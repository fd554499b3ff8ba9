// The clock's sleeps in a browser tab: the program hands the tab back to the browser for
// the time, which draws the canvas, runs its timers and delivers input meanwhile, and
// resumes where it stood (asyncify).
#include "engine/platform/TestSeams.h"
#include "engine/platform/system/Clock.h"

#include <emscripten.h>

namespace platform {

void sleepMilliseconds(std::uint32_t ms) {
    if (const auto& sleep = seams::clockSleep()) return sleep(ms);
    emscripten_sleep(ms);
}

void sleepMicroseconds(std::uint32_t us) {
    if (const auto& sleep = seams::clockSleep()) return sleep(us / 1000);
    emscripten_sleep(us / 1000);
}

} // namespace platform
