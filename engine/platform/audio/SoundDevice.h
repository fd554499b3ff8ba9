#pragma once
// The sound device: the default output of the system, mixed by SoundMixer from the
// SoundBuffers that play. Tests may put a device of their own in its place
// (SoundTestDevice.h).

#include <cstdint>

namespace platform {

// Opens the default output at 44100 Hz stereo; true when it is (or already was) open.
bool openSoundDevice();
// Closes it again; buffers that still exist stay silent from then on.
void closeSoundDevice();
bool soundDeviceIsOpen();
// Headless: plays on every buffer by that much time, into silence, so that sounds end
// after as many frames as they would be heard for. Does nothing on a real output.
void advanceSilentSound(std::uint32_t milliseconds);

// Asks for a higher scheduling priority for the calling thread (a music stream), so that
// refills keep ahead of playback; nothing happens when the system refuses.
void raiseThisThreadPriority();

} // namespace platform
