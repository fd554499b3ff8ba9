#pragma once
// Effects state that lives for the whole run rather than one manager.
#include <cstdint>

struct FxState {
    // Spin of every spark, advanced once per spark record per frame.
    std::int32_t sparkSpin = 0;
};

extern FxState fxState;
