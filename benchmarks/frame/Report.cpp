/*
 * Turns the samples of a run into rows of Markdown tables. A field is picked out of each sample
 * with column, reduced by statistics to mean, spread and high values, and printed through line,
 * which flushes every row. The frame and rate tables print their header separately, and its
 * columns must stay in the order of the row's format string. A run without samples prints zeros
 * instead of dividing by zero.
 */
#include "benchmarks/frame/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace {

constexpr double kFrameMs = 14;
// Milliseconds either side of kFrameMs that still count as on time: about 13.8 to 14.2.
constexpr double kPacingTolerance = 0.2;

// Collects one figure of every sample, in frame order; field is a callable that takes a
// FrameSample and returns a number.
template <typename Field> std::vector<double> column(const RunResult& result, Field field) {
    std::vector<double> values;
    for (const FrameSample& frame : result.frames) values.push_back(field(frame));
    return values;
}

// Text beyond 511 characters is cut off by snprintf. The format reaches it as a plain pointer, so
// each value's type has to match its conversion by hand, as the casts to long and double at the
// callers do.
void line(std::ostream& out, const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    // Each line as soon as it is known: a whole run takes minutes.
    out << text << std::flush;
}

} // namespace

// Takes the values by copy because it sorts them; the caller's column keeps its frame order.
Statistics statistics(std::vector<double> values) {
    Statistics s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0;
    for (double v : values) squares += (v - s.mean) * (v - s.mean);
    // Divides by n, not n - 1: the spread of exactly these frames, not an estimate for a larger
    // set.
    s.sd = std::sqrt(squares / n);
    // With an even count this is the upper of the two middle values: of 4 values, the third.
    s.median = values[values.size() / 2];
    // The index is rounded down, with no interpolation: for 300 values 0.99 * 299 = 296.01 picks
    // index 296, the fourth largest.
    s.p99 = values[static_cast<std::size_t>(0.99 * (n - 1))];
    s.worst = values.back();
    return s;
}

void printFrameHeader(std::ostream& out) {
    out << "| scene | mode | frames | mean ms | median ms | p99 ms | worst ms | processor ms | "
           "draw calls | "
           "texture binds | state changes | allocations (worst frame) | objects | checksum |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

void printFrameLine(std::ostream& out, const char* scene, const char* mode,
                    const RunResult& result) {
    const Statistics time =
        statistics(column(result, [](const FrameSample& f) { return f.workMs; }));
    auto mean = [&](auto field) { return statistics(column(result, field)).mean; };
    const double draws = mean([](const FrameSample& f) { return double(f.counts.drawCalls); });
    const double binds = mean([](const FrameSample& f) { return double(f.counts.textureBinds); });
    const double states = mean([](const FrameSample& f) { return double(f.counts.stateChanges); });
    const double objects = mean([](const FrameSample& f) { return double(f.objects); });
    // The whole statistics are kept here, since the row shows the worst frame beside the mean: a
    // single allocating frame hardly moves the mean.
    const Statistics allocations = statistics(
        column(result, [](const FrameSample& f) { return double(f.counts.allocations); }));
    // All threads' processor time a frame: the work done, which a loaded machine stretches
    // less than the time it takes.
    const double processorMs =
        result.frames.empty()
            ? 0
            : 1000 * result.processSeconds / static_cast<double>(result.frames.size());
    // A checksum of 0 means that no frame was read back, as in a simulation run, and prints as
    // "-". The 16 hex digits and the terminator fit into the 20 characters.
    char checksum[20] = "-";
    if (result.checksum != 0) {
        std::snprintf(checksum, sizeof checksum, "%016llx",
                      static_cast<unsigned long long>(result.checksum));
    }
    line(out,
         "| %s | %s | %zu | %.3f | %.3f | %.3f | %.3f | %.3f | %.0f | %.0f | %.0f | %.2f (%.0f) "
         "| %.0f | %s |\n",
         scene, mode, result.frames.size(), time.mean, time.median, time.p99, time.worst,
         processorMs, draws, binds, states, allocations.mean, allocations.worst, objects, checksum);
}

void printRateHeader(std::ostream& out) {
    out << "| scene | where | frames | objects (mean) | work ms (mean) | "
           "frame to frame ms (mean) | frames a second | frame to frame ms (p99) |\n"
        << "|---|---|---|---|---|---|---|---|\n";
}

void printRateLine(std::ostream& out, const char* scene, const char* where,
                   const RunResult& result) {
    const Statistics work =
        statistics(column(result, [](const FrameSample& f) { return f.workMs; }));
    const Statistics interval =
        statistics(column(result, [](const FrameSample& f) { return f.intervalMs; }));
    const double objects =
        statistics(column(result, [](const FrameSample& f) { return double(f.objects); })).mean;
    // Derived from the mean interval, not averaged over each frame's own rate: a mean of 14 ms
    // gives 71.4. Without intervals it is 0.
    const double rate = interval.mean > 0 ? 1000 / interval.mean : 0;
    line(out, "| %s | %s | %zu | %.0f | %.3f | %.3f | %.1f | %.3f |\n", scene, where,
         result.frames.size(), objects, work.mean, interval.mean, rate, interval.p99);
}

void printPacing(std::ostream& out, const char* load, const RunResult& paced,
                 const RunResult& unpaced) {
    const std::vector<double> intervals =
        column(paced, [](const FrameSample& f) { return f.intervalMs; });
    const std::vector<double> paces = column(paced, [](const FrameSample& f) { return f.paceMs; });
    const Statistics s = statistics(intervals);
    // At least 1, so that an empty run divides by 1 and gives 0.
    const double frames = static_cast<double>(std::max<std::size_t>(1, intervals.size()));
    // Intervals and paces come from the same samples, so one frame count serves as the divisor for
    // both.
    auto onTimeShare = [&](const std::vector<double>& times) {
        const auto onTime = std::count_if(times.begin(), times.end(), [](double ms) {
            return std::abs(ms - kFrameMs) <= kPacingTolerance;
        });
        return 100.0 * static_cast<double>(onTime) / frames;
    };
    // Late means over 28 ms, more than a whole frame behind the goal. Frames between 14.2 and 28
    // ms only lower the on-time share.
    const auto late = std::count_if(intervals.begin(), intervals.end(),
                                    [](double ms) { return ms > 2 * kFrameMs; });
    const double unpacedFrames =
        static_cast<double>(std::max<std::size_t>(1, unpaced.frames.size()));
    // Each run is divided by its own frame count, as the two may differ. If 300 paced frames took
    // 0.6 s and 300 unpaced ones 0.3 s, the wait costs 2 - 1 = 1 ms a frame, printed as 100 * 1 /
    // 14 = 7.1 %. Noise can make it slightly negative.
    const double waitMs =
        (paced.mainThreadSeconds / frames - unpaced.mainThreadSeconds / unpacedFrames) * 1000;
    line(out, "| %s | %zu | %.3f | %.3f | %.3f | %.1f %% | %.1f %% | %ld | %.1f %% |\n", load,
         intervals.size(), s.mean, s.sd, s.worst, onTimeShare(intervals), onTimeShare(paces),
         static_cast<long>(late), 100 * waitMs / kFrameMs);
}
