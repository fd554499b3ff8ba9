/*
 * Converts between seconds and week numbers by plain arithmetic on UTC days, and formats both as
 * dates.
 */
#include "server/Week.h"

#include <ctime>

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kWeek = 7 * kDay;
// 1970-01-01 was a Thursday; the first Monday came four days later.
constexpr std::int64_t kFirstMonday = 4 * kDay;

std::string formatted(std::int64_t seconds, const char* format) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

} // namespace

std::int64_t weekOf(std::int64_t seconds) {
    const std::int64_t since = seconds - kFirstMonday;
    // Division truncates towards zero, so negative values are shifted to round down: second 0
    // gives since = -345600, then -950399 / 604800 = -1, the week starting 1969-12-29.
    return since >= 0 ? since / kWeek : (since - kWeek + 1) / kWeek;
}

std::string weekStart(std::int64_t week) {
    return formatted(kFirstMonday + week * kWeek, "%Y-%m-%d");
}

std::string dateText(std::int64_t seconds) {
    return formatted(seconds, "%Y-%m-%d %H:%M");
}
