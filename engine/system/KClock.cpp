/*
 * Forwards to the platform clock and keeps no state itself.
 */
#include "engine/system/KClock.h"

#include "engine/platform/system/Clock.h"

std::uint32_t KClock::getMilliseconds() {
    return platform::milliseconds();
}
