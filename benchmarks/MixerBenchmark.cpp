// The mixer runs inside the audio callback: one 1024-frame block at 44100 Hz leaves it about
// 23 ms, and it should take a tiny part of that even with every voice of the game playing.
#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundTestDevice.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace platform;

void mixPlayingBuffers(benchmark::State& state) {
    soundtest::useDevice(soundtest::Device::onDemand);
    openSoundDevice();
    // Mono 22050 Hz effects, so that every buffer also goes through rate conversion.
    const SoundFormat format{1, 1, 22050, 2, 16};
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    for (int i = 0; i < state.range(0); ++i) {
        auto buffer = SoundBuffer::create(format, 44100);
        std::uint8_t* bytes = buffer->lock(0, buffer->size());
        for (std::uint32_t b = 0; b < buffer->size(); ++b)
            bytes[b] = static_cast<std::uint8_t>(b * 7 + i);
        buffer->unlock();
        buffer->setVolume(-600);
        buffer->play(true);
        buffers.push_back(std::move(buffer));
    }
    std::vector<std::int16_t> out(2 * 1024);
    for (auto _ : state) {
        soundtest::mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    buffers.clear();
    closeSoundDevice();
}
BENCHMARK(mixPlayingBuffers)->Arg(1)->Arg(8)->Arg(40);

} // namespace
