#pragma once
// The frame clock the game's rules hear sound by. The display moves it on by one frame's
// interval at every flip, in every back end, so that whether a sound still plays is a matter
// of frames, never of how fast the machine draws them; the device plays in real time beside it.
#include <cstdint>

namespace platform {

// Milliseconds since the program started, in whole frames.
std::uint64_t playClock();
void advancePlayClock(std::uint32_t milliseconds);
// Every buffer that does not loop counts as over on the play clock from now on (the device
// plays it on), so that what plays for the rules no longer depends on what came before.
void settlePlayClock();

} // namespace platform
