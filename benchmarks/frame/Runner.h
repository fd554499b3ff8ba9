#pragma once
// Runs one scene in the real game loop and measures every frame from its frame hook.
#include "benchmarks/frame/Counters.h"
#include "benchmarks/frame/Scenes.h"

#include <cstdint>
#include <string>
#include <vector>

// simulation: the headless back end (no drawing at all); drawing: the window with OpenGL,
// every frame finished with glFinish before it counts as done.
enum class Mode { simulation, drawing };

struct RunOptions {
    Mode mode = Mode::simulation;
    int frames = 300;
    // Paced frames on the real clock; otherwise unpaced on a clock that steps 14 ms a frame.
    bool paced = false;
    // Drawing: where the checksum frame is written as a PPM picture (none when empty).
    std::string framePicture{};
    // Drawing: full screen on the desktop's own resolution (the frame scaled into it every
    // flip), smoothly or sharply as the game's setting says.
    bool fullScreen = false;
    bool smoothScaling = false;
};

struct FrameSample {
    double workMs = 0;     // the frame's own work, the scene's scripting left out
    double intervalMs = 0; // from the previous frame's end to this one's
    double paceMs = 0;     // between the ends of the two flips before, where the pacing waits
    Counts counts;
    int objects = 0;
};

struct RunResult {
    std::vector<FrameSample> frames;
    // The main thread's and the whole process's processor time (the renderer's threads
    // included) and the wall time over the measured frames.
    double mainThreadSeconds = 0;
    double processSeconds = 0;
    double wallSeconds = 0;
    // Drawing: FNV-1a of the RGB bytes of the first measured frame, read back before its flip.
    std::uint64_t checksum = 0;
    // Drawing: the window's size at the end.
    int windowWidth = 0;
    int windowHeight = 0;
};

// The OpenGL renderer and version of the last drawing run, for the report.
const std::string& rendererName();

RunResult runScene(const Scene& scene, const BenchFolder& folder, const RunOptions& options);
