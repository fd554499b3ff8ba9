// The clock's sleeps in a browser tab: the program hands the tab back to the browser for
// the time, which draws the canvas, runs its timers and delivers input meanwhile, and
// resumes where it stood (asyncify).
#include "engine/platform/TestSeams.h"
#include "engine/platform/system/Clock.h"

#include <emscripten.h>

namespace platform {
namespace {

constexpr std::uint32_t kShortestTimerMicroseconds = 4000;

} // namespace

void sleepMilliseconds(std::uint32_t ms) {
    if (const auto& sleep = seams::clockSleep()) return sleep(ms);
    emscripten_sleep(ms);
}

// The browser's timers fire no sooner than 4 ms once they follow one another, and up to a
// millisecond late: a shorter wait returns at once and a longer one ends a millisecond early,
// for the caller's loop to spin out as it spins the end of every wait.
void sleepMicroseconds(std::uint32_t us) {
    if (const auto& sleep = seams::clockSleep()) return sleep(us / 1000);
    if (us >= kShortestTimerMicroseconds) emscripten_sleep(us / 1000 - 1);
}

} // namespace platform
