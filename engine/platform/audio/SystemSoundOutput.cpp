/*
 * Plays the mixer through SDL: once the device is unpaused, SDL's audio thread keeps asking the
 * callback for more samples. The device id is kept for closing, with zero meaning none is open.
 */
#include "engine/platform/audio/SoundMixer.h"
#include "engine/platform/audio/SoundOutputs.h"

#include <SDL.h>
#include <cstdint>

namespace platform {
namespace {

constexpr int kSystemRate = 44100;
constexpr Uint16 kCallbackFrames = 1024;

SDL_AudioDeviceID systemOutput = 0;

// SDL calls this on its audio thread with the device lock held.
void SDLCALL fillOutput(void*, Uint8* stream, int length) {
    // SDL gives the length in bytes: 4096 bytes of 16-bit stereo make 1024 frames.
    const int frames = length / static_cast<int>(SoundMixer::kChannels * sizeof(std::int16_t));
    SoundMixer::instance().mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

} // namespace

bool openSystemOutput() {
    // Must come before SDL starts, or SDL would install its own handlers for interrupt and
    // termination signals.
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
    // A newly opened device is paused, so the mixer has its lock before the first callback can
    // run.
    mixer.useSystemLock(id);
    systemOutput = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void closeSystemOutput() {
    if (systemOutput == 0) return;
    SDL_CloseAudioDevice(systemOutput);
    SoundMixer::instance().useSystemLock(0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    systemOutput = 0;
}

} // namespace platform
