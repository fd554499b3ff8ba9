/*
 * Turns one fuzz input into a short headless game. The front of the input becomes a level or dive
 * path file in a scratch program folder, and the rest becomes a script of key and mouse states.
 * playFuzzInput writes the file and points the program folder at it, then playGameOn resets the
 * global game state, installs the input and clock seams and runs the game. A frame hook drives
 * everything from there: it advances the clock, checks coordinates, plays the script and finally
 * asks the game to quit.
 */
#include "fuzz/GamePlay.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "fuzz/FuzzInput.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/ProgramState.h"
#include "game/app/SoundBank.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
namespace seams = platform::seams;

namespace {

constexpr std::uint16_t kRight = 79;
constexpr std::uint16_t kLeft = 80;
constexpr std::uint16_t kDown = 81;
constexpr std::uint16_t kUp = 82;
constexpr std::uint16_t kL = 15;
constexpr std::uint16_t kN = 17;
constexpr std::uint16_t kLeftShift = 225;
// How many frames a script byte lasts, indexed by its top two bits.
constexpr int kHoldFrames[] = {1, 4, 16, 64};
// A dive path is tried on a level of many divers.
constexpr const char* kDiveLevel = "data\\levels\\scene2\\dragon\\level1.lvl";

fs::path generatedData() {
    const char* data = std::getenv("FUZZ_DATA");
    const fs::path path = data ? data : "";
    if (!fs::is_directory(path / "gfx") || !fs::is_directory(path / "levels")) {
        std::fprintf(stderr, "FUZZ_DATA must name a generated data folder\n");
        std::abort();
    }
    return path;
}

// Lists the same level twice, with different numbers for each entry. The lines end in "\r\n"
// because KIniFile::getString takes a value up to the '\r'.
void writeLevelList(const fs::path& data, const std::string& level) {
    fs::create_directories(data / "levels" / "scene1" / "eagle");
    std::ofstream(data / "levels" / "scene1" / "eagle" / "levels.ini", std::ios::binary)
        << "[DATA]\r\nL1=" << level << "\r\nD1=300\r\nK1=6\r\nB1=0\r\nS1=1\r\nL2=" << level
        << "\r\nD2=200\r\nK2=8\r\nB2=2\r\nS2=1\r\n";
}

fs::path makeFolder(PlayedContent content) {
    const fs::path generated = generatedData();
    const fs::path root = fs::path(scratchFolder()) / "program";
    const fs::path data = root / "data";
    fs::create_directories(data / "levels");
    for (const char* shared : {"gfx", "audio", "sprites"}) {
        fs::create_directory_symlink(generated / shared, data / shared);
    }
    // Only the part under test is a real folder; the rest is linked from the generated data. A
    // fuzzed level gets the generated dive paths, while a fuzzed dive path gets its own kamikaze
    // folder, so that writing kami0.spl leaves the generated one untouched, and a link to the
    // scene holding kDiveLevel.
    if (content == PlayedContent::level) {
        fs::create_directory_symlink(generated / "kamikaze", data / "kamikaze");
        writeLevelList(data, "data\\levels\\fuzz.lvl");
    } else {
        fs::create_directories(data / "kamikaze");
        fs::create_directory_symlink(generated / "levels" / "scene2", data / "levels" / "scene2");
        writeLevelList(data, kDiveLevel);
    }
    return root;
}

// Once per process: the headless back end, the seams that stand in for a person, and the
// sound bank.
void prepareProcess() {
    // The static's initialiser runs this block on the first input only; later inputs reuse the
    // sound bank it loaded.
    static const bool prepared = [] {
        silenceMessageBoxes();
        platform::chooseBackend(platform::Backend::headless);
        seams::setPacingEnabled(false);
        seams::setAlwaysForeground(true);
        loadSoundBank();
        return true;
    }();
    (void)prepared;
}

// Inactive records and kinds up to 1 pass unchecked; for the others a NaN or infinite coordinate
// fails.
bool finite(const AlienRecord& alien) {
    return !alien.active || alien.kind <= 1 || (std::isfinite(alien.x) && std::isfinite(alien.y));
}

void checkCoordinates() {
    const LevelFileRecord& level = levelState.levelFile.record();
    bool ok = !game.ship || (std::isfinite(game.ship->x) && std::isfinite(game.ship->y));
    for (int i = 0; i < levelState.levelFile.layerCount(); ++i) {
        for (const AlienRecord& alien : level.layers[i].aliens) ok = ok && finite(alien);
    }
    for (const AlienRecord& alien : waves.freeAliens.aliens) ok = ok && finite(alien);
    if (!ok) {
        std::fprintf(stderr, "a ship or an alien left the finite coordinates\n");
        // Aborting makes the fuzzer record the input as a crash, which a plain error return would
        // not do.
        std::abort();
    }
}

// Plays the script a byte at a time, each for its frames.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::span<const std::uint8_t> script) : script_(script) {}

    // Bits 0-1 of the byte steer across, bits 2-3 up and down, bit 4 is the mouse button, bit 5
    // Shift and bits 6-7 the duration. So 0x51 holds the button and Left for 4 frames. A direction
    // value of 3 on one axis alone presses nothing there; on both, as in 0x0F, it presses L and N
    // instead, without Shift.
    void step(seams::ScriptedInput& input) {
        if (framesLeft_ == 0) nextByte();
        framesLeft_ -= 1;
        input.keysHeld.clear();
        input.mouseButton = (byte_ & 0x10) != 0;
        const int across = byte_ & 3;
        const int upDown = (byte_ >> 2) & 3;
        if (across == 3 && upDown == 3) {
            input.keysHeld = {kL, kN};
            return;
        }
        if (across == 1) input.keysHeld.push_back(kLeft);
        if (across == 2) input.keysHeld.push_back(kRight);
        if (upDown == 1) input.keysHeld.push_back(kUp);
        if (upDown == 2) input.keysHeld.push_back(kDown);
        if (byte_ & 0x20) input.keysHeld.push_back(kLeftShift);
    }

private:
    void nextByte() {
        constexpr std::uint8_t kFireHeld = 0xD0; // fire, 64 frames at a time
        // A script that has run out goes on firing without moving, so the game still gets input up
        // to the frame limit.
        byte_ = next_ < script_.size() ? script_[next_++] : kFireHeld;
        framesLeft_ = kHoldFrames[byte_ >> 6];
    }

    std::span<const std::uint8_t> script_;
    std::size_t next_ = 0;
    std::uint8_t byte_ = 0;
    int framesLeft_ = 0;
};

// The program folder must already be set, since the font's path is built from it. Each run begins
// with a reset, so that one input's result does not depend on the one before.
void playGameOn(std::span<const std::uint8_t> script) {
    prepareProcess();
    resetProgramState();
    theApp.preferences.scene = 1;
    theApp.preferences.difficulty = 1;
    theApp.preferences.skill = 2;
    theApp.gameFont =
        std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
    loadKamikazePaths(levelState.kamikaze);

    ScriptPlayer player(script);
    seams::ScriptedInput input;
    input.mouseX = 400;
    input.mouseY = 430;
    std::uint32_t now = 1000;
    int frames = 0;
    seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
    seams::setWaitingClock(now, input);
    auto display = std::make_unique<KDisplay>();
    theDisplay = display.get();
    // The hook works on this function's locals by reference and on theDisplay, so it is removed
    // before the display is destroyed. Coordinates are checked before the next input is chosen,
    // which means a failure belongs to the frame just played.
    seams::setFrameHook([&] {
        now += KDisplay::kFrameInterval;
        checkCoordinates();
        player.step(input);
        // This bounds the run, because the script itself never ends; the request is repeated on
        // each further frame until the game returns.
        if (++frames >= kPlayFrameLimit) theDisplay->requestQuit();
    });
    display->createWindow(800, 600, 16, true, "Oru-Vek fuzz");
    playGame(theApp.preferences.difficulty);
    seams::setFrameHook({});
    display.reset();
    theDisplay = nullptr;
    // What the game made is freed within its run, so that the fuzzer sees no leak to chase.
    resetProgramState();
    for (KamikazePath& path : levelState.kamikaze.paths) releasePath(path);
    levelState.kamikaze.count = 0;
}

} // namespace

void playFuzzInput(PlayedContent content, std::span<const std::uint8_t> input) {
    // Built on the first call and kept for the whole process, so later calls must pass the same
    // content: the folder's layout depends on it.
    static const fs::path folder = makeFolder(content);
    const bool level = content == PlayedContent::level;
    // An input shorter than the file's full size gives a cut-off file and an empty script. With 10
    // bytes more than that size, the script has 10 bytes.
    const std::size_t fileBytes = std::min(input.size(), level ? kLevelFileSize : kLayerSize);
    const fs::path file = level ? folder / "data" / "levels" / "fuzz.lvl"
                                : folder / "data" / "kamikaze" / "kami0.spl";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()),
               static_cast<std::streamsize>(fileBytes));
    // This must come before the game starts, or makePath would look for data in whichever folder
    // was noted earlier.
    setProgramFolder(folder.c_str());
    playGameOn(input.subspan(fileBytes));
}
