#include "tools/contentgen/Noise.h"

#include <cmath>

namespace {

double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xffffff) / static_cast<double>(0xffffff);
}

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// A fraction of a cell with no simple ratio to one.
constexpr double kOctaveShift = 0.618034;

int wrap(int value, int period) {
    return ((value % period) + period) % period;
}

} // namespace

double tileNoise(double x, double y, int period, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = wrap(static_cast<int>(fx), period);
    const int y0 = wrap(static_cast<int>(fy), period);
    const int x1 = wrap(x0 + 1, period);
    const int y1 = wrap(y0 + 1, period);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = lattice(x0, y0, seed) + (lattice(x1, y0, seed) - lattice(x0, y0, seed)) * tx;
    const double bottom =
        lattice(x0, y1, seed) + (lattice(x1, y1, seed) - lattice(x0, y1, seed)) * tx;
    return top + (bottom - top) * ty;
}

double tileFbm(double x, double y, int period, int octaves, std::uint32_t seed) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave's lattice is shifted off the others: where the lattice lines of every
        // octave met, the noise would flatten along them and show the grid.
        const double shift = octave * kOctaveShift;
        sum += weight * tileNoise(x + shift, y + shift * 0.7, period,
                                  seed + static_cast<std::uint32_t>(octave));
        total += weight;
        x *= 2;
        y *= 2;
        period *= 2;
        weight *= 0.5;
    }
    return sum / total;
}
