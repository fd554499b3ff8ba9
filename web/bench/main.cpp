// oru-vek-bench in a browser tab (index.html beside it): the frame benchmark's scenes played
// by the WebAssembly build, simulated and drawn with the browser's WebGL, unpaced, as the rate
// table the native oru-vek-bench prints for the same scenes.
//   arguments: [--scene NAME] [--frames N], from the page's address (?scene=busy&frames=300)
#include "benchmarks/frame/BenchFolder.h"
#include "benchmarks/frame/Report.h"
#include "benchmarks/frame/Runner.h"
#include "benchmarks/frame/Scenes.h"
#include "engine/system/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string only = "busy";
    int frames = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--scene") {
            only = argv[i + 1];
        } else if (arg == "--frames") {
            frames = std::atoi(argv[i + 1]);
        }
    }
    if (frames <= 0) {
        std::cerr << "oru-vek-bench: --frames takes a count above 0\n";
        return 2;
    }
    findExecutableFolder();
    const BenchFolder folder(std::filesystem::path(programFolder()) / "data");
    const std::vector<Scene> scenes = {menuScene(), calmScene(folder),
                                       busyScene(folder, kBusiestMoment, frames)};
    std::cout << "Frames of the real game in a browser tab, " << frames
              << " measured per scene\n\n";
    printRateHeader(std::cout);
    for (const Scene& scene : scenes) {
        if (!scene.name.starts_with(only)) continue;
        printRateLine(std::cout, scene.name.c_str(), "browser, simulation",
                      runScene(scene, folder, {Mode::simulation, frames}));
        printRateLine(std::cout, scene.name.c_str(), "browser tab",
                      runScene(scene, folder, {Mode::drawing, frames}));
    }
    if (!rendererName().empty()) std::cout << "\nRenderer: " << rendererName() << "\n";
    return 0;
}
