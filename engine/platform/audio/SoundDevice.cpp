/*
 * Chooses what stands behind the sound device and keeps the open flag that SoundBuffer::create
 * checks.
 */
#include "engine/platform/audio/SoundDevice.h"

#include "engine/platform/Backend.h"
#include "engine/platform/audio/SoundMixer.h"
#include "engine/platform/audio/SoundOutputs.h"
#include "engine/platform/audio/SoundTestDevice.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {
namespace {

bool deviceOpen = false;

} // namespace

bool openSoundDevice() {
    if (deviceOpen) return true;
    switch (soundtest::chosenDevice()) {
    case soundtest::Device::none:
        return false;
    case soundtest::Device::onDemand:
        // No output is opened here; only the mixer's rate is set.
        SoundMixer::instance().setRate(soundtest::chosenRate());
        deviceOpen = true;
        return true;
    case soundtest::Device::system:
        deviceOpen = headless() ? openSilentOutput() : openSystemOutput();
        return deviceOpen;
    }
    return false;
}

void closeSoundDevice() {
    // Both outputs are closed, whichever was in use.
    closeSystemOutput();
    closeSilentOutput();
    deviceOpen = false;
}

bool soundDeviceIsOpen() {
    return deviceOpen;
}

void raiseThisThreadPriority() {
    // On Linux a thread id limits this to the calling thread. A refusal is ignored, leaving the
    // priority as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -5);
}

} // namespace platform
