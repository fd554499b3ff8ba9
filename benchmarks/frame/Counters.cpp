#include "benchmarks/frame/Counters.h"

#include <atomic>

namespace {

// Relaxed: the figures are read on the main thread, other threads only add to them.
std::atomic<std::uint64_t> counters[4];

std::uint64_t read(Counted what) {
    return counters[static_cast<int>(what)].load(std::memory_order_relaxed);
}

} // namespace

void addCount(Counted what) {
    counters[static_cast<int>(what)].fetch_add(1, std::memory_order_relaxed);
}

Counts readCounts() {
    return {read(Counted::drawCall), read(Counted::textureBind), read(Counted::stateChange),
            read(Counted::allocation)};
}
