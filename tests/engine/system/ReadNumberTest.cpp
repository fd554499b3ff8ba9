/*
 * Checks that readNumber takes both ends of its range and refuses empty text, mixed text and
 * numbers just past either end.
 */
#include "engine/system/ReadNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadNumberTest, ReadsOnlyAWholeNumberInRange) {
    struct Case {
        const char* text;
        bool read;
        long value;
    };
    for (const Case& c : {Case{"7", true, 7}, Case{"-3", true, -3}, Case{"100", true, 100},
                          Case{"", false, 0}, Case{"7x", false, 0}, Case{"x7", false, 0},
                          Case{"101", false, 0}, Case{"-4", false, 0}}) {
        // No case expects 42, so finding it afterwards shows that refused text left the variable
        // alone.
        long value = 42;
        EXPECT_EQ(readNumber(c.text, -3, 100, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : 42) << '"' << c.text << '"';
    }
}

} // namespace
