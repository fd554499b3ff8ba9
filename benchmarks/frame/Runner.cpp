/*
 * Plays a scene in the game's own loop and measures it from the frame hook. After setting up
 * clock, input, back end, display and program state, runScene enters the menu or the level and
 * stays there until the hook requests the quit. At each flip the hook closes the running sample,
 * scripts the input of the next frame and opens a new sample, so the meter's own work stays out of
 * the work time. Because theDisplay, theApp, game and the seams are global, only one scene can run
 * at a time.
 */
#include "benchmarks/frame/Runner.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/graphics/KGraphic.h"
#include "engine/platform/Backend.h"
#include "engine/platform/audio/SoundTestDevice.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/platform/video/Window.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/Music.h"
#include "game/app/ProgramState.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sys/resource.h>

namespace seams = platform::seams;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
// The drawn run's sound is mixed between frames at the headless back end's rate and pace, so
// that what the game asks of it (is a sound still playing?) is answered as in the headless run.
constexpr std::uint32_t kSoundRate = 8000;
// Multiplied before dividing, to stay in whole numbers: at 14 ms a frame, 8000 * 14 / 1000 = 112
// sample frames.
constexpr int kSoundFramesPerFrame = kSoundRate * KDisplay::kFrameInterval / 1000;

// Nobody hears the result; asking the on-demand device for samples is what moves the playing
// sounds forward.
void mixFrameSound() {
    static std::int16_t discarded[2 * kSoundFramesPerFrame];
    platform::soundtest::mix(discarded, kSoundFramesPerFrame);
}

// The xor comes before the multiplication, and the product wraps at 64 bits by design. A single
// changed byte or a changed byte order gives another sum.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Binary PPM, top row first.
void writePicture(const std::string& path, const std::vector<std::uint8_t>& bottomUp) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kFrameWidth << " " << kFrameHeight << "\n255\n";
    const std::size_t row = kFrameWidth * 3;
    // glReadPixels delivers the bottom row first, so the last row in memory is the picture's top
    // and is written first.
    for (int y = kFrameHeight - 1; y >= 0; --y) {
        out.write(reinterpret_cast<const char*>(&bottomUp[static_cast<std::size_t>(y) * row]),
                  static_cast<std::streamsize>(row));
    }
}

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Processor time of the calling thread or of the whole process (the renderer's threads too).
double processorSeconds(int who) {
    // Takes RUSAGE_THREAD or RUSAGE_SELF and adds up user and system time.
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The program's state as a fresh start leaves it, with the scene's difficulty.
void prepareApp(const Scene& scene) {
    resetProgramState();
    // Each scene is played as scene 1, whichever scene its level comes from, because writeList
    // puts the one-level list there.
    theApp.preferences.scene = 1;
    theApp.preferences.difficulty = static_cast<std::int16_t>(scene.difficulty);
    theApp.preferences.skill = 2;
    theApp.gameFont =
        std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
    theApp.pointerPicture = std::make_unique<KGraphic>();
    theApp.pointerPicture->loadPicture(makePath("data\\gfx\\mouse.tga"), true, true);
    loadSoundBank();
}

void releaseApp() {
    stopMusic();
    freeSoundBank();
    theApp.pointerPicture.reset();
    theApp.gameFont.reset();
}

// The frame hook's side: the end of one frame and the start of the next.
class FrameMeter {
public:
    // Keeps references, so scene, options and result must outlive the meter. Space for all samples
    // is reserved now, so that a growing vector does not stretch an interval.
    FrameMeter(const Scene& scene, const RunOptions& options, RunResult& result)
        : scene_(scene), options_(options), result_(result) {
        result_.frames.reserve(static_cast<std::size_t>(options.frames));
        if (options.mode == Mode::drawing) pixels_.resize(kFrameWidth * kFrameHeight * 3);
    }

    // The order matters: time and counts are read first, the bookkeeping and scripting follow, and
    // the start values of the next sample are read last.
    void frameEnded(seams::ScriptedInput& input) {
        // Waits until OpenGL has carried out the frame's calls; otherwise the time would cover
        // little more than queueing them.
        if (options_.mode == Mode::drawing) glFinish();
        const Clock::time_point end = Clock::now();
        const Counts counts = readCounts();
        // The hook runs early in a flip: the one before has ended by then.
        const std::uint32_t flipEnd = theDisplay->lastFlipMicroseconds();
        // A screen may draw one more frame before it sees the quit.
        if (theDisplay->isQuitRequested()) return;
        // This frame yields no sample, only the starting point. With a warm-up of 120, the call
        // with frame_ 120 starts the clocks and the one with 121 gives the first sample.
        if (frame_ == scene_.warmupFrames) {
            // The start is stored negated, so that adding the reading at the end leaves the
            // difference.
            result_.mainThreadSeconds = -processorSeconds(RUSAGE_THREAD);
            result_.processSeconds = -processorSeconds(RUSAGE_SELF);
            firstEnd_ = end;
        } else if (frame_ > scene_.warmupFrames) {
            // The flip times are subtracted as unsigned 32-bit numbers before the division by 1000
            // turns microseconds into milliseconds, so a counter wrapping past zero still gives
            // the right distance.
            result_.frames.push_back({milliseconds(end - workStart_), milliseconds(end - lastEnd_),
                                      (flipEnd - lastFlipEnd_) / 1000.0, counts - workCounts_,
                                      objectsOnScreen()});
            // Only the first measured frame is read back. The time it takes falls outside workMs
            // but inside the second sample's intervalMs.
            if (result_.frames.size() == 1 && options_.mode == Mode::drawing) readFrame();
        }
        lastEnd_ = end;
        lastFlipEnd_ = flipEnd;
        ++frame_;
        const bool done = static_cast<int>(result_.frames.size()) >= options_.frames;
        // A level that completes early ends the run with fewer samples than asked for, so readers
        // must use the size of frames, not options.frames.
        const bool levelOver = !scene_.menu && game.gameComplete;
        if ((done || levelOver) && !theDisplay->isQuitRequested()) {
            result_.mainThreadSeconds += processorSeconds(RUSAGE_THREAD);
            result_.processSeconds += processorSeconds(RUSAGE_SELF);
            result_.wallSeconds = std::chrono::duration<double>(end - firstEnd_).count();
            theDisplay->requestQuit();
        }
        if (options_.mode == Mode::drawing) mixFrameSound();
        // By now frame_ is the number of the coming frame, so the first call passes 1.
        scene_.step(frame_, input);
        workCounts_ = readCounts();
        workStart_ = Clock::now();
    }

private:
    // The frame as drawn so far: the frame hook runs at the start of flip.
    void readFrame() {
        // Packs the rows without padding, as writePicture and the checksum expect. At 800 pixels a
        // row is 2400 bytes, already a multiple of 4, but other widths would be padded.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
        result_.checksum = fnv1a(pixels_);
        if (!options_.framePicture.empty()) writePicture(options_.framePicture, pixels_);
    }

    const Scene& scene_;
    const RunOptions& options_;
    RunResult& result_;
    int frame_ = 0;
    Clock::time_point firstEnd_;
    Clock::time_point lastEnd_;
    Clock::time_point workStart_;
    std::uint32_t lastFlipEnd_ = 0;
    Counts workCounts_;
    std::vector<std::uint8_t> pixels_;
};

// Outlives the runs; a simulation run leaves the name of the last drawing run in place.
std::string renderer;

} // namespace

const std::string& rendererName() {
    return renderer;
}

RunResult runScene(const Scene& scene, const BenchFolder& folder, const RunOptions& options) {
    RunResult result;
    seams::ScriptedInput input;
    input.mouseX = 400;
    input.mouseY = 430;
    // Together with input, this is captured by reference in the hooks below, so none of them may
    // be called after runScene has returned.
    std::uint32_t now = 1;
    seams::resetAll();
    seams::setPacingEnabled(options.paced);
    seams::setAlwaysForeground(true);
    seams::setMessageBoxSink([](const std::string& caption, const std::string& text) {
        std::cerr << "message box: " << caption << ": " << text << "\n";
    });
    // Unpaced, a wait only moves the clock on and returns at once. Game time then depends on the
    // frames played, not on the machine's speed.
    if (!options.paced) {
        seams::setClock([&] { return now; }, [&](std::uint32_t ms) { now += ms; });
    }
    seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });

    platform::chooseBackend(options.mode == Mode::simulation ? platform::Backend::headless
                                                             : platform::Backend::sdl);
    // The display is owned here; theDisplay only points to it and is cleared after the reset
    // below.
    auto display = std::make_unique<KDisplay>();
    theDisplay = display.get();
    display->applyDisplayChoices(options.smoothScaling ? "desktop smooth" : "desktop sharp");
    display->createWindow(kFrameWidth, kFrameHeight, 16, !options.fullScreen, "Oru-Vek bench");
    KGraphic::setSmoothing(true); // as the game's start-up sets it
    // glGetString needs a current OpenGL context, so this has to follow createWindow; a null
    // answer becomes "?".
    if (options.mode == Mode::drawing) {
        auto text = [](GLenum name) {
            const auto* chars = reinterpret_cast<const char*>(glGetString(name));
            return std::string(chars ? chars : "?");
        };
        renderer = text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
    }
    setProgramFolder(folder.root().c_str());
    const bool drawing = options.mode == Mode::drawing;
    if (drawing) platform::soundtest::useDevice(platform::soundtest::Device::onDemand, kSoundRate);
    prepareApp(scene);
    FrameMeter meter(scene, options, result);
    seams::setFrameHook([&] {
        // Steps the clock before the meter runs, one interval for each flip, on top of any waits
        // the game asks for.
        if (!options.paced) now += KDisplay::kFrameInterval;
        meter.frameEnded(input);
    });
    // Both branches block until the screen sees the quit that the meter requests.
    if (scene.menu) {
        runMainMenu();
    } else {
        folder.writeList(scene.difficulty, scene.level);
        loadKamikazePaths(levelState.kamikaze);
        clearFreeAliens();
        playGame(scene.difficulty);
    }
    // Asked for while the window still exists.
    if (drawing) platform::windowSize(result.windowWidth, result.windowHeight);
    // The font, pictures and sounds go before the display and the sound device they were loaded
    // under.
    releaseApp();
    platform::soundtest::useDevice(platform::soundtest::Device::system);
    display.reset();
    theDisplay = nullptr;
    seams::resetAll();
    platform::chooseBackend(platform::Backend::sdl);
    return result;
}
