#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundMixer.h"
#include "engine/platform/audio/SoundOutputs.h"

#include <algorithm>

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
    static std::int16_t discarded[2 * kSilentRate / 10];
    const int frames = static_cast<int>(kSilentRate * milliseconds / 1000);
    for (int done = 0; done < frames;) {
        const int chunk = std::min(frames - done, static_cast<int>(kSilentRate / 10));
        SoundMixer::instance().mix(discarded, chunk);
        done += chunk;
    }
}

} // namespace platform
