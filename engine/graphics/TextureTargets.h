#pragma once
#include <cstdint>

// The one texture target enabled for the uploads that follow.
void selectTarget(std::uint32_t target);
