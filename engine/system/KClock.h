#pragma once
#include <cstdint>

// The engine's millisecond clock. Readings have no origin of their own: compare them with
// each other, in unsigned 32-bit arithmetic, so that differences survive the wrap.
class KClock {
public:
    static std::uint32_t getMilliseconds();
};

inline std::uint32_t getMilliseconds() {
    return KClock::getMilliseconds();
}
