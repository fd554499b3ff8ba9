#include "engine/system/KClock.h"

#include "engine/platform/Clock.h"

// The platform clock is monotonic and needs no set-up; init stays for the start-up order.
void KClock::init() {}

std::uint32_t KClock::getMilliseconds() {
    return platform::milliseconds();
}
