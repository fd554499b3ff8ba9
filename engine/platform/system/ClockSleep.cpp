// The clock's sleeps on the system's timers.
#include "engine/platform/TestSeams.h"
#include "engine/platform/system/Clock.h"

#include <chrono>
#include <sys/prctl.h>
#include <thread>

namespace platform {

void sleepMilliseconds(std::uint32_t ms) {
    if (const auto& sleep = seams::clockSleep()) return sleep(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void sleepMicroseconds(std::uint32_t us) {
    if (const auto& sleep = seams::clockSleep()) return sleep(us / 1000);
    // The thread's timers may otherwise fire up to 50 us late, to be grouped with others.
    static const bool tightTimers = prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0) == 0;
    static_cast<void>(tightTimers);
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

} // namespace platform
