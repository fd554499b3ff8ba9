#pragma once
#include <cstdint>

namespace platform {

// Monotonic milliseconds since an arbitrary origin, as an unsigned 32-bit count that wraps.
std::uint32_t milliseconds();
// Gives the processor away for about `ms` milliseconds.
void sleepMilliseconds(std::uint32_t ms);

} // namespace platform
