// The real game played headless on a level file: its first 238120 bytes are the level (a
// shorter input is a cut file), the bytes after them the player's input.
#include "fuzz/GamePlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playFuzzInput(PlayedContent::level, {data, size});
    return 0;
}
