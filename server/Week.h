#pragma once
// Weeks of the challenge: from Monday 00:00 UTC to the next, numbered from the first Monday of
// 1970.
#include <cstdint>
#include <string>

std::int64_t weekOf(std::int64_t secondsSince1970);
// "2027-01-04": the Monday a week starts on.
std::string weekStart(std::int64_t week);
// "2027-01-04 18:30" in UTC.
std::string dateText(std::int64_t secondsSince1970);
