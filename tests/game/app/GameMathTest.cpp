#include "game/app/GameMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

// How many doubles lie between a and b.
std::int64_t ulpsApart(double a, double b) {
    auto ordered = [](double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    return std::abs(ordered(a) - ordered(b));
}

// Arguments over the ranges the rules use and well beyond: angles a game runs up over hours,
// steps that are not multiples of anything, both signs.
template <typename Visit> void sweep(double from, double to, int steps, Visit visit) {
    for (int i = 0; i <= steps; ++i) visit(from + (to - from) * i / steps);
}

TEST(GameMathTest, SineAndCosineStayWithinTwoUnitsOfTheTrueValue) {
    sweep(-2000.0, 2000.0, 400'003, [](double x) {
        // Near a zero of the function the absolute error is what counts.
        const double s = gameSin(x), c = gameCos(x);
        EXPECT_TRUE(ulpsApart(s, std::sin(x)) <= 2 || std::abs(s - std::sin(x)) < 1e-15) << x;
        EXPECT_TRUE(ulpsApart(c, std::cos(x)) <= 2 || std::abs(c - std::cos(x)) < 1e-15) << x;
    });
    sweep(-1e6, 1e6, 10'007, [](double x) {
        EXPECT_NEAR(gameSin(x), std::sin(x), 1e-9) << x;
        EXPECT_NEAR(gameCos(x), std::cos(x), 1e-9) << x;
    });
}

TEST(GameMathTest, ArcCosineStaysWithinTwoUnitsOfTheTrueValue) {
    sweep(-1.0, 1.0, 200'001, [](double x) {
        EXPECT_LE(ulpsApart(gameAcos(x), std::acos(x)), 2) << x;
        const auto f = static_cast<float>(x);
        EXPECT_LE(ulpsApart(gameAcos(f), std::acos(f)), 1u << 29) << x; // one float ulp
    });
}

TEST(GameMathTest, EdgesAndArgumentsOutsideTheDomain) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(gameSin(0.0), 0.0);
    EXPECT_EQ(gameCos(0.0), 1.0);
    EXPECT_EQ(gameAcos(1.0), 0.0);
    EXPECT_EQ(gameAcos(-1.0), M_PI);
    EXPECT_EQ(gameAcos(0.0), M_PI / 2);
    for (const double far : {1e7, -3e12, 1e300}) { // repeatable there, if not accurate
        EXPECT_LE(std::abs(gameSin(far)), 1.0) << far;
        EXPECT_LE(std::abs(gameCos(far)), 1.0) << far;
    }
    for (const double bad : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(gameSin(bad))) << bad;
        EXPECT_TRUE(std::isnan(gameCos(bad))) << bad;
    }
    for (const double bad : {1.0000001, -1.5, inf, nan}) EXPECT_TRUE(std::isnan(gameAcos(bad)));
}

// The bits of every answer over a sweep, as this build gives them. Another processor, compiler
// or C library must give the same: a fused multiply-add, excess precision or a call into the
// C library's maths changes them.
TEST(GameMathTest, TheSameArgumentsGiveTheSameBitsOnEveryBuild) {
    std::uint64_t fingerprint = 0xcbf29ce484222325ULL;
    auto add = [&](std::uint64_t bits) {
        for (int i = 0; i < 8; ++i)
            fingerprint = (fingerprint ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
    };
    sweep(-5000.0, 5000.0, 100'000, [&](double x) {
        add(std::bit_cast<std::uint64_t>(gameSin(x)));
        add(std::bit_cast<std::uint64_t>(gameCos(x)));
        add(std::bit_cast<std::uint32_t>(gameSin(static_cast<float>(x))));
    });
    sweep(-1.0, 1.0, 100'000, [&](double x) {
        add(std::bit_cast<std::uint64_t>(gameAcos(x)));
        add(std::bit_cast<std::uint32_t>(gameAcos(static_cast<float>(x))));
    });
    EXPECT_EQ(fingerprint, 11902213814396555906u);
}

} // namespace
