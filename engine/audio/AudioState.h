#pragma once
// The engine's program-wide sound state, shared by every KSample.
#include <atomic>
#include <cstdint>

struct AudioState {
    // Samples holding a reference on the open device; the last one out closes it.
    std::int32_t sampleCount = 0;
    // 0..100. Written by the main thread, read by music stream threads too.
    std::atomic<std::int32_t> effectsMasterVolume{100};
    std::atomic<std::int32_t> musicMasterVolume{100};
    // The voice the last play used, shared by all samples.
    std::int32_t voiceRotation = 0;
    // Main thread only: whether a one-shot's play starts a voice of the device.
    bool effectsHeard = true;
};

AudioState& audioState();
