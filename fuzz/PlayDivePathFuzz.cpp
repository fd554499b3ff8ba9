// The real game played headless on a level of many divers whose only dive path is the input's
// first 7424 bytes (a shorter input reads as padded with zeros); the bytes after them are the
// player's input.
#include "fuzz/GamePlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    playFuzzInput(PlayedContent::divePath, {data, size});
    return 0;
}
