#include "game/app/GameMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// pi/2 in three parts, the first two of 33 significant bits, so that k times either is exact
// for every quadrant count k below 2^20; and pi/2 and pi as a double and its remainder.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiMid = 0x1.0b4611a6p-34;
constexpr double kHalfPiLow = 0x1.3198a2e037073p-69;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiTail = 0x1.1a62633145c07p-54;
constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kPiTail = 0x1.1a62633145c07p-53;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Taylor coefficients: sine's 1/3!, -1/5!, ... and cosine's -1/2!, 1/4!, ..., enough terms for
// a double's precision within pi/4 of 0.
constexpr int kSineTerms = 8;
constexpr int kCosineTerms = 9;

template <int N> constexpr std::array<double, N> taylorTerms(int firstPower) {
    std::array<double, N> terms{};
    double factorial = 1;
    for (int k = 2; k <= firstPower; ++k) factorial *= k;
    double sign = -1;
    for (int i = 0; i < N; ++i) {
        terms[i] = sign / factorial;
        const int power = firstPower + 2 * i;
        factorial *= (power + 1) * (power + 2);
        sign = -sign;
    }
    return terms;
}
constexpr auto kSine = taylorTerms<kSineTerms>(3);
constexpr auto kCosine = taylorTerms<kCosineTerms>(2);

// The arc sine's series: z + z^3/6 + 3 z^5/40 + ...; the coefficient of z^(2n+1) is
// (2n)! / (4^n n!^2 (2n+1)). Thirty terms reach a double's precision for |z| <= 1/2.
constexpr int kArcSineTerms = 30;
constexpr std::array<double, kArcSineTerms> arcSineTerms() {
    std::array<double, kArcSineTerms> terms{};
    double central = 1; // (2n)! / (4^n n!^2)
    for (int n = 1; n <= kArcSineTerms; ++n) {
        central = central * (2 * n - 1) / (2 * n);
        terms[n - 1] = central / (2 * n + 1);
    }
    return terms;
}
constexpr auto kArcSine = arcSineTerms();

template <std::size_t N> double horner(const std::array<double, N>& terms, double x) {
    double sum = 0;
    for (std::size_t i = N; i-- > 0;) sum = sum * x + terms[i];
    return sum;
}

// Within pi/4 of 0.
double sineNearZero(double r) {
    const double r2 = r * r;
    return r + r * r2 * horner(kSine, r2);
}
double cosineNearZero(double r) {
    const double r2 = r * r;
    return 1 + r2 * horner(kCosine, r2);
}

// |z| <= 1/2.
double arcSineNearZero(double z) {
    const double z2 = z * z;
    return z + z * z2 * horner(kArcSine, z2);
}

// Beyond this the three parts of pi/2 no longer multiply exactly.
constexpr double kExactReach = 1e6;

// x as r + k pi/2 with |r| <= pi/4 (about), and k's quadrant 0..3. An argument further out
// is first brought within 2 pi of 0 by the remainder, which is exact.
struct Reduced {
    double r;
    int quadrant;
};
Reduced reduce(double x) {
    if (std::abs(x) > kExactReach) x = std::fmod(x, 2 * kPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPiHigh) - k * kHalfPiMid) - k * kHalfPiLow;
    return {r, static_cast<int>(k - 4 * std::floor(k / 4))};
}

// sin(r + quadrant pi/2).
double sineInQuadrant(double r, int quadrant) {
    switch (quadrant % 4) {
    case 0:
        return sineNearZero(r);
    case 1:
        return cosineNearZero(r);
    case 2:
        return -sineNearZero(r);
    default:
        return -cosineNearZero(r);
    }
}

} // namespace

double gameSin(double x) {
    if (!std::isfinite(x)) return kNotANumber;
    const Reduced at = reduce(x);
    return sineInQuadrant(at.r, at.quadrant);
}

double gameCos(double x) {
    if (!std::isfinite(x)) return kNotANumber;
    const Reduced at = reduce(x);
    return sineInQuadrant(at.r, at.quadrant + 1);
}

double gameAcos(double x) {
    if (!(x >= -1 && x <= 1)) return kNotANumber;
    if (x > 0.5) return 2 * arcSineNearZero(std::sqrt((1 - x) / 2));
    if (x < -0.5) return kPi - (2 * arcSineNearZero(std::sqrt((1 + x) / 2)) - kPiTail);
    return kHalfPi - (arcSineNearZero(x) - kHalfPiTail);
}
