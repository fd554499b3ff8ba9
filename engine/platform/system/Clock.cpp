#include "engine/platform/system/Clock.h"

#include "engine/platform/TestSeams.h"

#include <chrono>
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

} // namespace platform
