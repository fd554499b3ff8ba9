// The real game played headless on a level file: its first 238120 bytes are the level (a
// shorter input is a cut file), the bytes after them the player's input.
#include "fuzz/FuzzInput.h"
#include "fuzz/GamePlay.h"
#include "game/level/LevelRecords.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t levelBytes = std::min(size, kLevelFileSize);
    playFolder(PlayedContent::level);
    writeScratch("program/data/levels/fuzz.lvl", {data, levelBytes});
    playFuzzedGame(PlayedContent::level, {data + levelBytes, size - levelBytes});
    return 0;
}
