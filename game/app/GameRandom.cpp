/*
 * Keeps one 64-bit state shared by all callers; each draw steps it and forms its result from the
 * value before the step.
 */
#include "game/app/GameRandom.h"

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

constexpr std::uint64_t step(std::uint64_t s) {
    return s * kMultiplier + kIncrement;
}

constexpr std::uint64_t seeded(std::uint32_t seed) {
    return step(step(0) + seed);
}

// A new process draws as if seeded with 1.
std::uint64_t state = seeded(1);

} // namespace

int gameRandom() {
    const std::uint64_t old = state;
    state = step(old);
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, which would be undefined, into 0 when rotation is 0.
    const std::uint32_t output = (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    // Dropping the lowest bit keeps the result from being negative.
    return static_cast<int>(output >> 1);
}

void seedGameRandom(std::uint32_t seed) {
    state = seeded(seed);
}

std::uint64_t gameRandomState() {
    return state;
}
