/*
 * Reads the steady clock and sleeps on the calling thread, unless a test has installed its own
 * clock or sleep. The two seams are looked up separately on each call, so a test that replaces one
 * still gets real time from the other.
 */
#include "engine/platform/system/Clock.h"

#include "engine/platform/TestSeams.h"

#include <chrono>
#include <sys/prctl.h>
#include <thread>

namespace platform {

std::uint32_t milliseconds() {
    if (const auto& now = seams::clockNow()) return now();
    using namespace std::chrono;
    const auto ms =
        duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count()));
}

void sleepMilliseconds(std::uint32_t ms) {
    if (const auto& sleep = seams::clockSleep()) return sleep(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t microseconds() {
    // The product wraps at 32 bits like the real count: 5,000,000 ms gives 705,032,704.
    if (const auto& now = seams::clockNow()) return now() * 1000u;
    using namespace std::chrono;
    const auto us =
        duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(us.count()));
}

void sleepMicroseconds(std::uint32_t us) {
    if (const auto& sleep = seams::clockSleep()) return sleep(us / 1000);
    // The thread's timers may otherwise fire up to 50 us late, to be grouped with others.
    static const bool tightTimers = prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0) == 0;
    // The slack is in nanoseconds, so 1000 means 1 us; being static, it is requested once.
    static_cast<void>(tightTimers);
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

} // namespace platform
