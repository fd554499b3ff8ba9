// A replay file: the reader with every check, then, for one it takes, the first frames of its
// playback through the real game headless on the generated data folder ($FUZZ_DATA), on
// whichever shipped list it names (its level list's identity is not asked for, so that the
// fuzzed input reaches the game).
#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "tools/autoplay/HeadlessGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr int kFrames = 300;

// Once per process: the program folder that holds $FUZZ_DATA, and the game headless on it.
// It is never taken down: at exit the sound device's statics may already be gone.
void bringUpOnce() {
    static HeadlessGame* headless = nullptr;
    static std::ostringstream messages;
    if (headless) return;
    const char* data = std::getenv("FUZZ_DATA");
    const std::filesystem::path folder = data ? data : "";
    if (!std::filesystem::is_directory(folder / "levels")) {
        std::fprintf(stderr, "FUZZ_DATA must name a generated data folder\n");
        std::abort();
    }
    setProgramFolder(std::filesystem::absolute(folder).parent_path().c_str());
    headless = new HeadlessGame(messages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto replay = decodeReplay({data, size}, error);
    if (!replay) {
        if (error.empty()) std::abort(); // every refusal has its reason
        return 0;
    }
    bringUpOnce();
    int frames = 0;
    platform::seams::setFrameHook([&frames] {
        if (++frames >= kFrames) theDisplay->requestStop();
    });
    playReplay(*replay, Watching::verify);
    platform::seams::setFrameHook(nullptr);
    return 0;
}
