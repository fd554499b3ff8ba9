// An effect loaded as WAV or Ogg Vorbis (the first byte chooses) on the on-demand test device,
// then played and mixed.
#include "engine/audio/KSample.h"
#include "engine/platform/audio/SoundTestDevice.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/OggMutator.h"

#include <vector>

namespace soundtest = platform::soundtest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool deviceChosen = [] {
        silenceMessageBoxes();
        soundtest::useDevice(soundtest::Device::onDemand, 22050);
        return true;
    }();
    (void)deviceChosen;
    const char* name = data[0] & 1 ? "effect.ogg" : "effect.wav";
    const std::string path = writeScratch(name, {data + 1, size - 1});
    KSample sample;
    if (!sample.load(path.c_str(), 80, (data[0] & 2) != 0,
                     1 + (data[0] >> 2) % KSample::kMaxVoices)) {
        return 0;
    }
    sample.play();
    sample.play();
    std::vector<std::int16_t> out(2 * 1024);
    soundtest::mix(out.data(), 1024);
    sample.stop();
    return 0;
}

// After the first byte the input is a sound file; Ogg pages keep their CRCs.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int) {
    return mutateOggKeepingCrcs(data, size, maxSize, 1);
}
