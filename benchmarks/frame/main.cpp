// oru-vek-bench: the real game's frames on fixed scenes, simulated headless and drawn in a
// window, with their draw calls, texture binds and allocations, and the pacing of the paced
// game idle and with every other core busy. docs/performance.md shows the figures.
#include "benchmarks/frame/BenchFolder.h"
#include "benchmarks/frame/Report.h"
#include "benchmarks/frame/Runner.h"
#include "benchmarks/frame/Scenes.h"
#include "benchmarks/frame/Search.h"
#include "benchmarks/frame/WorstScene.h"
#include "engine/system/Paths.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// At the paced interval of 14 ms, 2000 frames take about 28 seconds, and pacing() plays two such
// runs besides an unpaced one.
constexpr int kPacingFrames = 2000;

// The defaults are what a run without arguments does: all scenes simulated and drawn, then the
// pacing runs. Options that parse() refused are not used, as main stops there.
struct Options {
    int frames = 300;
    bool search = false;
    bool pacing = true;
    bool drawing = true;
    // Only the scenes whose name starts with this.
    std::string scene;
    int cores = 0; // 0: every core the process may use
    std::string savedFrames;
    bool fullScreen = false;
    bool smoothScaling = false;
    // The busy scene's moment: the busiest unless another is asked for.
    BusiestMoment moment = kBusiestMoment;
};

void usage() {
    std::cout << "usage: oru-vek-bench [--frames N] [--scene NAME] [--no-pacing] [--no-drawing]\n"
                 "                     [--cores N] [--save-frames DIR] [--moment S,D,L,F]\n"
                 "                     [--full-screen [--smooth]] [--search]\n"
                 "Plays fixed scenes of the real game (pacing off, fixed seed and clock) and\n"
                 "prints per frame: time, draw calls, texture binds, state changes, heap\n"
                 "allocations; then the paced game's frame intervals idle and under load.\n"
                 "Drawing needs an X display (run it under xvfb-run).\n"
                 "  --frames N    measured frames per scene (300)\n"
                 "  --scene NAME  only the scenes whose name starts with NAME (main, calm,\n"
                 "                busy, worst)\n"
                 "  --no-pacing   leave out the pacing runs (about two minutes)\n"
                 "  --no-drawing  simulation only, no window\n"
                 "  --cores N     run on the first N usable cores, with as many rendering\n"
                 "                threads (LP_NUM_THREADS) unless the environment sets them\n"
                 "  --save-frames DIR  write each scene's checksum frame to DIR/NAME.ppm\n"
                 "  --moment S,D,L,F  the busy scene at frame F of level L of scene S's list\n"
                 "                of difficulty D instead of the busiest moment\n"
                 "  --full-screen draw full screen at the desktop's resolution, the frame\n"
                 "                scaled into it sharply (--smooth: smoothly)\n"
                 "  --search      play every shipped level and print its densest frame, and\n"
                 "                the densest of all as BusiestMoment.h spells it\n";
}

// Returns false for anything it does not know, and main then prints the usage and exits with 2. An
// option that needs a value but comes last fails its i + 1 < argc test and ends in the final else,
// so it is refused too.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            // atoi gives 0 for text that is no number; the check at the end of the function then
            // refuses it, as it does a negative count.
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--scene" && i + 1 < argc) {
            options.scene = argv[++i];
        } else if (arg == "--cores" && i + 1 < argc) {
            options.cores = std::atoi(argv[++i]);
            if (options.cores <= 0) return false;
        } else if (arg == "--save-frames" && i + 1 < argc) {
            options.savedFrames = argv[++i];
        } else if (arg == "--moment" && i + 1 < argc) {
            BusiestMoment& m = options.moment;
            char end = 0;
            // The trailing %c catches leftovers: "1,2,3,4" converts four items and passes,
            // "1,2,3,4x" converts five and "1,2,3" only three, and both of these are refused. The
            // ranges of the four numbers are not checked here.
            if (std::sscanf(argv[++i], "%d,%d,%d,%d%c", &m.scene, &m.difficulty, &m.level, &m.frame,
                            &end) != 4) {
                return false;
            }
            m.objects = 0; // not known until it is played
        } else if (arg == "--full-screen") {
            options.fullScreen = true;
        } else if (arg == "--smooth") {
            options.smoothScaling = true;
        } else if (arg == "--search") {
            options.search = true;
        } else if (arg == "--no-pacing") {
            options.pacing = false;
        } else if (arg == "--no-drawing") {
            options.drawing = false;
            // The pacing runs draw in a window themselves, so they go as well. The order of the
            // options does not matter, since none turns pacing back on.
            options.pacing = false;
        } else {
            return false;
        }
    }
    return options.frames > 0;
}

// Keeps every other core spinning while it lives.
class Load {
public:
    Load() {
        // hardware_concurrency() may return 0 when the count is unknown; raising it to 1 first
        // keeps the unsigned subtraction from wrapping to a huge number. With 8 reported, 7
        // threads spin and one core is left to the game.
        const unsigned others = std::max(1u, std::thread::hardware_concurrency()) - 1;
        for (unsigned i = 0; i < others; ++i) {
            spinners_.emplace_back([this] {
                // The flag carries no other data between threads, so a relaxed load is enough;
                // being atomic, it also keeps the empty loop from being optimised into an endless
                // one.
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~Load() {
        // The flag has to be set before the joins, or the first join would wait forever. Joining
        // is needed too: destroying a std::thread that is still joinable ends the program.
        stop_ = true;
        for (std::thread& spinner : spinners_) spinner.join();
    }
    // The spinners hold a pointer to this object and read its flag, so it must stay in one place.
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;
    std::size_t threads() const { return spinners_.size(); }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

// Counts the cores the process is allowed to use, not those of the machine, so after
// keepToCores(2) it gives 2. It returns 0 if the mask cannot be read.
int usableCores() {
    cpu_set_t usable;
    return sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
}

// As a machine of that many cores: the process and every thread it starts later (the
// renderer's among them) on the first `cores` of the cores it may use, and the software
// renderer told to start as many threads.
bool keepToCores(int cores) {
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) != 0) return false;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    // Takes the lowest allowed cores, whatever their numbers: with 2, 3 and 6 allowed and two
    // wanted, the mask becomes 2 and 3.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (!CPU_ISSET(cpu, &usable)) continue;
        CPU_SET(cpu, &chosen);
        ++taken;
    }
    // The walk ends with a smaller mask when fewer cores are allowed than asked for. That counts
    // as failure, so that no figures are printed for a machine size that was not really used.
    if (CPU_COUNT(&chosen) < cores || sched_setaffinity(0, sizeof chosen, &chosen) != 0) {
        return false;
    }
    // The last argument 0 leaves a value already in the environment alone. The renderer has to
    // find the variable when it starts, hence the call before any scene is played.
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
    return true;
}

// The first word of a scene's name, for file names.
std::string sceneKey(const std::string& name) {
    // Without a space find() gives npos and the whole name is kept. "worst case (every pool full)"
    // becomes "worst".
    return name.substr(0, name.find(' '));
}

// The first field of /proc/loadavg is the average over the last minute. If the file cannot be read
// the result is empty and the report simply shows nothing there.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

// Plays the menu three times: unpaced, paced on the machine as it is, and paced under load. The
// unpaced run is handed to both printed lines as their common reference. The choice of --scene and
// --full-screen has no effect here.
void pacing(const BenchFolder& folder) {
    // The menu's frame fits the interval even on a loaded machine, so what shows is the
    // pacing itself; a level of the shipped lists also ends before 2000 frames.
    const Scene menu = menuScene();
    std::cout << "\nPacing of the " << menu.name << ", " << kPacingFrames
              << " frames (load average before: " << loadAverage() << ")\n\n"
              << "| load | frames | mean ms | sd ms | worst ms | within 0.2 ms of 14 | "
                 "flip ends within 0.2 ms of 14 | late by a frame | wait, share of a core "
                 "|\n|---|---|---|---|---|---|---|---|---|\n";
    const RunResult unpaced = runScene(menu, folder, {Mode::drawing, kPacingFrames, false});
    const RunResult idle = runScene(menu, folder, {Mode::drawing, kPacingFrames, true});
    printPacing(std::cout, "as found", idle, unpaced);
    // Created only after the idle run, so that the spinners cannot disturb it; they keep going
    // until the function returns, which covers the whole busy run.
    Load load;
    const RunResult busy = runScene(menu, folder, {Mode::drawing, kPacingFrames, true});
    const std::string others = std::to_string(load.threads()) + " spinning threads";
    printPacing(std::cout, others.c_str(), busy, unpaced);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    // Must come before anything starts a thread, because threads inherit the mask of the thread
    // that creates them and those already running would keep the old one.
    if (options.cores > 0 && !keepToCores(options.cores)) {
        std::cerr << "oru-vek-bench: cannot keep to " << options.cores << " cores\n";
        return 1;
    }
    findExecutableFolder();
    const BenchFolder folder(std::filesystem::path(programFolder()) / "data");
    if (options.search) {
        const BusiestMoment busiest = busiestMoment(folder, std::cout);
        std::cout << "busiest: " << busiest << "\n";
        return 0;
    }
    // All four scenes are built even if --scene picks one, so the worst scene's level file is
    // written into the bench folder on every run that gets this far.
    const std::vector<Scene> scenes = {menuScene(), calmScene(folder),
                                       busyScene(folder, options.moment, options.frames),
                                       worstScene(folder)};
    std::cout << "Frames of the real game, " << options.frames
              << " measured per scene (load average before: " << loadAverage() << ", "
              << usableCores() << " cores)\n\n";
    printFrameHeader(std::cout);
    // Results are kept until all scenes are done, since the table of rates is printed after the
    // table of frames and draws on the same runs.
    struct SceneRun {
        std::string scene;
        std::string where;
        RunResult result;
    };
    std::vector<SceneRun> runs;
    for (const Scene& scene : scenes) {
        // Without --scene the prefix is empty, which every name starts with, so nothing is
        // skipped.
        if (!scene.name.starts_with(options.scene)) continue;
        // The simulation runs for each chosen scene, also when drawing is on, so the cost of the
        // game alone can be set beside that of the drawn frame.
        const RunResult simulated = runScene(scene, folder, {Mode::simulation, options.frames});
        printFrameLine(std::cout, scene.name.c_str(), "simulation", simulated);
        runs.push_back({scene.name, "native, simulation", simulated});
        if (!options.drawing) continue;
        RunOptions drawing{Mode::drawing, options.frames};
        drawing.fullScreen = options.fullScreen;
        drawing.smoothScaling = options.smoothScaling;
        if (!options.savedFrames.empty()) {
            // With DIR given as "out", the worst scene's picture goes to "out/worst.ppm". Only the
            // drawing run gets a path.
            drawing.framePicture = options.savedFrames + "/" + sceneKey(scene.name) + ".ppm";
        }
        const RunResult drawn = runScene(scene, folder, drawing);
        std::string mode = "drawing + glFinish";
        // The size comes from the finished run, as the desktop's resolution is not known
        // beforehand.
        if (options.fullScreen) {
            mode += ", full screen " + std::to_string(drawn.windowWidth) + " x " +
                    std::to_string(drawn.windowHeight) +
                    (options.smoothScaling ? " smooth" : " sharp");
        }
        printFrameLine(std::cout, scene.name.c_str(), mode.c_str(), drawn);
        runs.push_back(
            {scene.name, options.fullScreen ? "native, full screen" : "native, window", drawn});
    }
    std::cout << "\nFrames a second, unpaced\n\n";
    printRateHeader(std::cout);
    for (const SceneRun& run : runs) {
        printRateLine(std::cout, run.scene.c_str(), run.where.c_str(), run.result);
    }
    if (!rendererName().empty()) std::cout << "\nRenderer: " << rendererName() << "\n";
    if (options.pacing) pacing(folder);
    return 0;
}
