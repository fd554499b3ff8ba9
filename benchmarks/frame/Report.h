#pragma once
// Figures of a run: frame time statistics, counts per frame, pacing.
#include "benchmarks/frame/Runner.h"

#include <ostream>
#include <vector>

struct Statistics {
    double mean = 0;
    double sd = 0;
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

Statistics statistics(std::vector<double> values);

// One line of the frame table: time per frame, then calls, binds, state changes,
// allocations and objects per frame, and the checksum of the drawn run's first frame.
void printFrameHeader(std::ostream& out);
void printFrameLine(std::ostream& out, const char* scene, const char* mode,
                    const RunResult& result);

// One line of the rate table: the objects on screen (the same in every build), the frame's
// own work and the time from one frame's end to the next's (the flip and what the system does
// between frames too) as frames a second, for the same scene in a window and in a browser tab.
void printRateHeader(std::ostream& out);
void printRateLine(std::ostream& out, const char* scene, const char* where,
                   const RunResult& result);

// Intervals of a paced run against the 14 ms goal; the wait's processor share is the paced
// main thread's time per frame less that of the same frames unpaced, over 14 ms.
void printPacing(std::ostream& out, const char* load, const RunResult& paced,
                 const RunResult& unpaced);
