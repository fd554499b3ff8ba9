#pragma once
// The real game played headless on fuzzed content: a program folder of the fuzzing process's
// own holds the generated pictures, sounds and sprite list of $FUZZ_DATA and one level list
// naming data\levels\fuzz.lvl twice, so that a level change carries aliens over. A target
// writes the file it fuzzes into that folder, then plays one game on the script.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Games end after this many frames at the most.
inline constexpr int kPlayFrameLimit = 1000;

// What the game reads from the folder besides the generated content.
enum class PlayedContent {
    level,    // data\levels\fuzz.lvl is fuzzed; the shipped dive paths
    divePath, // data\kamikaze\kami0.spl is fuzzed and the only dive path; a shipped level
};

// The program folder, made on first use; aborts when $FUZZ_DATA holds no generated content.
const std::string& playFolder(PlayedContent content);

// One game from the first level of the list. Each byte of the script holds the player's
// input for some frames: bits 0-1 left/right, 2-3 up/down (both ways at once on both axes:
// L and N, which end the level), bit 4 fire, bit 5 shield, bits 6-7 how long (1, 4, 16 or
// 64 frames). Once the script has run out, fire is held. After every frame every active alien
// and the ship must stand at finite coordinates, or the process aborts.
void playFuzzedGame(PlayedContent content, std::span<const std::uint8_t> script);
