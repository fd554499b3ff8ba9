#pragma once
#include <cstdint>

namespace platform {

// Monotonic milliseconds since an arbitrary origin, as an unsigned 32-bit count that wraps.
std::uint32_t milliseconds();
// Gives the processor away for about `ms` milliseconds.
void sleepMilliseconds(std::uint32_t ms);

// Monotonic microseconds, an unsigned 32-bit count that wraps (every 71 minutes): only
// differences below that mean anything. A test clock's milliseconds count a thousand each.
std::uint32_t microseconds();
// Gives the processor away for about `us` microseconds, waking as close to the end as the
// system allows (a test clock sleeps the whole milliseconds in it).
void sleepMicroseconds(std::uint32_t us);

} // namespace platform
