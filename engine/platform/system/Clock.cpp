/*
 * Both counts come from the steady clock, unless a test clock is set: its milliseconds then answer
 * for both.
 */
#include "engine/platform/system/Clock.h"

#include "engine/platform/TestSeams.h"

#include <chrono>

namespace platform {

std::uint32_t milliseconds() {
    if (const auto& now = seams::clockNow()) return now();
    using namespace std::chrono;
    const auto ms =
        duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch());
    // The cast keeps the low 32 bits: 4294967301 ms comes out as 5.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count()));
}

std::uint32_t microseconds() {
    // This product wraps as well: 4294968 ms gives 704.
    if (const auto& now = seams::clockNow()) return now() * 1000u;
    using namespace std::chrono;
    const auto us =
        duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(us.count()));
}

} // namespace platform
