#pragma once
// The real game played headless on fuzzed content: a program folder of the fuzzing process's
// own holds the generated pictures, sounds and sprite list of $FUZZ_DATA and one level list
// naming data\levels\fuzz.lvl twice, so that a level change carries aliens over. A target
// writes the file it fuzzes into that folder, then plays one game on the script.
#include <cstddef>
#include <cstdint>
#include <span>

// Games end after this many frames at the most.
inline constexpr int kPlayFrameLimit = 1000;

// What the game reads from the folder besides the generated content.
enum class PlayedContent {
    level,    // data\levels\fuzz.lvl is fuzzed; the shipped dive paths
    divePath, // data\kamikaze\kami0.spl is fuzzed and the only dive path; a shipped level
};

// One game on a fuzz input, from the first level of the list. The input's first bytes are the
// fuzzed file (238120 for a level, 7424 for a dive path; a shorter input is a cut file),
// written into the program folder, which is made on first use (the process aborts when
// $FUZZ_DATA holds no generated content). Each byte after them holds the player's input for
// some frames: bits 0-1 left/right, 2-3 up/down (both ways at once on both axes: L and N,
// which end the level), bit 4 fire, bit 5 shield, bits 6-7 how long (1, 4, 16 or 64 frames).
// Once the script has run out, fire is held. After every frame every active alien and the
// ship must stand at finite coordinates, or the process aborts.
void playFuzzInput(PlayedContent content, std::span<const std::uint8_t> input);
