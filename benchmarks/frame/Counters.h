#pragma once
// What one frame costs besides time: the OpenGL calls it makes and the heap allocations of
// the program's own code. The program counts from its start; a frame is the difference of
// two readings. The link wraps of oru-vek-bench (LinkWraps.cpp) count; elsewhere (the tests)
// every count stays 0.
#include <cstdint>

struct Counts {
    std::uint64_t drawCalls = 0;    // glBegin and glDrawArrays: one primitive or array each
    std::uint64_t textureBinds = 0; // glBindTexture
    std::uint64_t stateChanges = 0; // glEnable, glDisable, glBlendFunc
    std::uint64_t allocations = 0;  // operator new, malloc, calloc, realloc

    Counts operator-(const Counts& earlier) const {
        return {drawCalls - earlier.drawCalls, textureBinds - earlier.textureBinds,
                stateChanges - earlier.stateChanges, allocations - earlier.allocations};
    }
};

enum class Counted { drawCall, textureBind, stateChange, allocation };

void addCount(Counted what);
Counts readCounts();
