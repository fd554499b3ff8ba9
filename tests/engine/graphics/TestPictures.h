#pragma once
// Picture files written by the tests themselves, and the colours they hold.
#include <cstdint>
#include <functional>
#include <string>

// 0xAARRGGBB
using PixelColour = std::function<std::uint32_t(int x, int y)>;

// An uncaptioned 32-bit Targa with its rows top first, in the test's scratch folder.
std::string writeTarga(const std::string& name, int width, int height, const PixelColour& colour);
std::string scratchPath(const std::string& name);

constexpr unsigned rgbOf(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}
