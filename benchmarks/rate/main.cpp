// oru-vek-rate: the paced game's frame rate on displays of a given refresh, through the
// stand-in display that waits for the retrace in place of the real swap. For each refresh it
// flips 1000 frames (each drawn as a frame of the game's size) and prints the wall time, the
// game frames a second, and how many frames the display never showed or showed twice.
// docs/performance.md shows the figures.
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/ReadNumber.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace seams = platform::seams;

namespace {

constexpr long kFrames = 1000;

void drawFrame(long frame) {
    KGraphic::setClearColor(0, 0, static_cast<float>(frame % 100) / 100, 1);
    KGraphic::setView(0, 0, 0, 1, true);
}

void measure(KDisplay& display, int refreshHz) {
    seams::setStandInDisplay(refreshHz);
    const long unshownBefore = display.unshownFrames();
    drawFrame(0);
    display.flip(false);
    const auto start = std::chrono::steady_clock::now();
    for (long frame = 1; frame <= kFrames; ++frame) {
        drawFrame(frame);
        display.flip(false);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const seams::StandInDisplay& shown = seams::standInDisplay();
    std::printf("%8d Hz %9.3f s %9.2f %9ld %9ld %9ld\n", refreshHz, seconds,
                static_cast<double>(kFrames) / seconds, shown.swaps - 1,
                display.unshownFrames() - unshownBefore, shown.repeats);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> rates = {60, 75, 120, 144};
    if (argc > 1) rates.clear();
    for (int i = 1; i < argc; ++i) {
        long hz = 0;
        if (!readNumber(argv[i], 1, 1000, hz)) {
            std::fprintf(stderr, "usage: oru-vek-rate [REFRESH_HZ]...  (default 60 75 120 144)\n");
            return 2;
        }
        rates.push_back(static_cast<int>(hz));
    }
    seams::setAlwaysForeground(true);
    // The stand-in is there before the window, so the display finds vertical sync offered.
    seams::setStandInDisplay(rates.front());
    seams::setMessageBoxSink([](const std::string&, const std::string&) {});
    KDisplay display;
    if (!display.createWindow(800, 600, 16, true, "Oru-Vek rate")) {
        std::fprintf(stderr, "oru-vek-rate: no window (it needs an X display)\n");
        return 1;
    }
    std::printf("%d frames, paced at %u ms, vertical sync on the stand-in display\n",
                static_cast<int>(kFrames), KDisplay::kFrameInterval);
    std::printf("%11s %11s %9s %9s %9s %9s\n", "refresh", "wall", "frames/s", "shown", "unshown",
                "twice");
    for (const int hz : rates) measure(display, hz);
    seams::resetAll();
    return 0;
}
