#include "engine/platform/audio/SoundDevice.h"

#include "engine/platform/Backend.h"
#include "engine/platform/audio/SoundMixer.h"
#include "engine/platform/audio/SoundTestDevice.h"

#include <SDL.h>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSystemRate = 44100;
constexpr Uint16 kCallbackFrames = 1024;
// Headless sound is only heard by the game's own questions (is it still playing?), so a low
// rate does.
constexpr std::uint32_t kSilentRate = 8000;

struct DeviceState {
    bool open = false;
    bool silent = false;
    SDL_AudioDeviceID systemOutput = 0;
};

DeviceState& device() {
    static DeviceState instance;
    return instance;
}

// SDL calls this on its audio thread with the device lock held.
void SDLCALL fillOutput(void*, Uint8* stream, int length) {
    const int frames = length / static_cast<int>(SoundMixer::kChannels * sizeof(std::int16_t));
    SoundMixer::instance().mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

bool openSystemOutput() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted = {};
    wanted.freq = kSystemRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = SoundMixer::kChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = fillOutput;
    auto& mixer = SoundMixer::instance();
    mixer.setRate(kSystemRate);
    // No format changes allowed: SDL converts our output to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.useSystemLock(id);
    device().systemOutput = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

} // namespace

bool openSoundDevice() {
    auto& d = device();
    if (d.open) return true;
    switch (soundtest::chosenDevice()) {
    case soundtest::Device::none:
        return false;
    case soundtest::Device::onDemand:
        SoundMixer::instance().setRate(soundtest::chosenRate());
        d.open = true;
        return true;
    case soundtest::Device::system:
        if (headless()) {
            SoundMixer::instance().setRate(kSilentRate);
            d.open = d.silent = true;
            return true;
        }
        d.open = openSystemOutput();
        return d.open;
    }
    return false;
}

void advanceSilentSound(std::uint32_t milliseconds) {
    if (!device().silent) return;
    static std::int16_t discarded[2 * kSilentRate / 10];
    const int frames = static_cast<int>(kSilentRate * milliseconds / 1000);
    for (int done = 0; done < frames;) {
        const int chunk = std::min(frames - done, static_cast<int>(kSilentRate / 10));
        SoundMixer::instance().mix(discarded, chunk);
        done += chunk;
    }
}

void closeSoundDevice() {
    auto& d = device();
    if (d.systemOutput != 0) {
        SDL_CloseAudioDevice(d.systemOutput);
        SoundMixer::instance().useSystemLock(0);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.systemOutput = 0;
    }
    d.open = false;
    d.silent = false;
}

bool soundDeviceIsOpen() {
    return device().open;
}

void raiseThisThreadPriority() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -5);
}

} // namespace platform
