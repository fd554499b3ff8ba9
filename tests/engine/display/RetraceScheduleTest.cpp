/*
 * Checks the prediction of whether a swap started now will end by a deadline, given the refresh
 * rate and the end of the last swap. Until a swap end has been noted, the answer is yes.
 */
#include "engine/display/RetraceSchedule.h"

#include <gtest/gtest.h>

namespace {

TEST(RetraceScheduleTest, ASwapGoesAheadOnlyWhenItsRetraceComesByTheDeadline) {
    // A retrace that is too close is not counted on: at 60 Hz and now 16000, the one at 16667 is
    // only 667 away, so 33333 decides, which misses 30000. Rate 0 gives the same answers as 60 Hz.
    struct Case {
        int refreshHz;
        std::uint32_t now;      // after a retrace at 0
        std::uint32_t deadline; // microseconds
        bool goesAhead;
    };
    // At 60 Hz the retraces come at 0, 16667, 33333; at 144 Hz at 0, 6944, 13889.
    for (const Case& c :
         {Case{60, 2000, 14000, false}, Case{60, 2000, 16667, true}, Case{60, 16000, 30000, false},
          Case{60, 17000, 33334, true}, Case{144, 2000, 14000, true}, Case{144, 7000, 14000, true},
          Case{144, 13000, 14000, false}, Case{0, 2000, 16667, true},
          Case{0, 2000, 14000, false}}) {
        RetraceSchedule schedule;
        schedule.setRefreshRate(c.refreshHz);
        EXPECT_TRUE(schedule.swapEndsBy(c.now, c.deadline)) << "nothing known yet";
        schedule.noteSwapEnd(0);
        EXPECT_EQ(schedule.swapEndsBy(c.now, c.deadline), c.goesAhead)
            << c.refreshHz << " Hz, now " << c.now << ", deadline " << c.deadline;
        // The same across the clock's wrap.
        constexpr std::uint32_t kBeforeWrap = 0xFFFFF000u;
        schedule.noteSwapEnd(kBeforeWrap);
        EXPECT_EQ(schedule.swapEndsBy(kBeforeWrap + c.now, kBeforeWrap + c.deadline), c.goesAhead);
    }
}

} // namespace
