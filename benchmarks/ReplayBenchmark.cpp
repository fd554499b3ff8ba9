// What recording costs a frame: reading the moment's input once, keeping it, and every 60th
// frame hashing the game state; and what saving an hour of it costs at the game's end.
#include "engine/input/KControls.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/StateHash.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

class KeepingTape : public InputTape {
public:
    bool playBack(InputFrame&) override { return false; }
    bool playsBack() const override { return false; }
    void momentEnded(const InputFrame& frame, bool) override {
        replay.input.push_back(frame);
        if (++frames % Replay::kHashEvery == 0) replay.hashes.push_back(gameStateHash());
    }
    Replay replay;
    std::uint32_t frames = 0;
};

void recordFrame(benchmark::State& state) {
    KeepingTape tape;
    KControls::setTape(&tape);
    for (auto _ : state) {
        benchmark::DoNotOptimize(KControls::isKeyDown(4));
        benchmark::DoNotOptimize(KControls::getMouseX());
        KControls::endMoment(true);
        if (tape.replay.input.size() >= (1u << 20)) tape.replay.input = MomentList{};
    }
    KControls::setTape(nullptr);
}
BENCHMARK(recordFrame);

// An hour of frames with the pointer swaying and fire tapped, coded and compressed.
void encodeAnHour(benchmark::State& state) {
    Replay replay;
    replay.programVersion = programVersionText();
    const int frames = 3600 * 1000 / 14;
    for (int i = 0; i < frames; ++i) {
        InputFrame frame;
        frame.mouseX = static_cast<std::int16_t>(400 + 300 * std::sin(i / 40.0));
        frame.mouseY = 430;
        frame.mouseButton = i % 8 < 4;
        replay.input.push_back(frame);
    }
    replay.frames = static_cast<std::uint32_t>(frames);
    replay.hashes.resize(replay.frames / Replay::kHashEvery);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = encodeReplay(replay).size();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(encodeAnHour)->Unit(benchmark::kMillisecond);

} // namespace
