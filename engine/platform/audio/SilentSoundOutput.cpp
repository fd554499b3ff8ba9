#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundMixer.h"
#include "engine/platform/audio/SoundOutputs.h"

namespace platform {
namespace {

// Headless sound is only heard by the game's own questions (is it still playing?), so a low
// rate does.
constexpr std::uint32_t kSilentRate = 8000;

bool silent = false;

} // namespace

bool openSilentOutput() {
    SoundMixer::instance().setRate(kSilentRate);
    silent = true;
    return true;
}

void closeSilentOutput() {
    silent = false;
}

void advanceSilentSound(std::uint32_t milliseconds) {
    if (!silent) return;
    // Under the lock, as a device's mixing is: the music stream's thread reads the buffers'
    // positions while the frames move them on.
    SoundLock lock;
    SoundMixer::instance().skip(static_cast<int>(kSilentRate * milliseconds / 1000));
}

} // namespace platform
