#pragma once
// The frame clock the game's rules hear sound by. The display moves it on by one frame's
// interval at every flip, in every back end, so that whether a sound still plays is a matter
// of frames and of the sound's length, never of how fast the machine draws them nor of
// whether a device is open to play them.
#include <cstdint>

namespace platform {

// Milliseconds since the program started, in whole frames.
std::uint64_t playClock();
void advancePlayClock(std::uint32_t milliseconds);
// Every voice that does not loop counts as over on the play clock from now on (a device
// plays it on), so that what plays for the rules no longer depends on what came before.
void settlePlayClock();

// A sound's length as the rules count it: whole frames at the sound's own rate. A sound that
// could not be loaded has no frames and never plays.
struct SoundLength {
    std::uint32_t frames = 0;
    std::uint32_t rate = 0;
    bool operator==(const SoundLength&) const = default;
};

// One voice of a sound as the play clock has it: started from its first frame at a time of
// the clock, looping or not, until stopped.
class ClockedVoice {
public:
    void start(bool looping);
    void stop();
    // Whether a sound of `length` is still playing on this voice now.
    bool isPlaying(SoundLength length) const;

private:
    std::uint64_t startedAt_ = 0;
    std::uint64_t settling_ = 0; // how many settlements the clock had at the start
    bool playing_ = false;
    bool looping_ = false;
};

} // namespace platform
