// The real game played headless on a level of many divers whose only dive path is the input's
// first 7424 bytes (a shorter input reads as padded with zeros); the bytes after them are the
// player's input.
#include "fuzz/FuzzInput.h"
#include "fuzz/GamePlay.h"
#include "game/level/LevelRecords.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t pathBytes = std::min(size, kLayerSize);
    playFolder(PlayedContent::divePath);
    writeScratch("program/data/kamikaze/kami0.spl", {data, pathBytes});
    playFuzzedGame(PlayedContent::divePath, {data + pathBytes, size - pathBytes});
    return 0;
}
