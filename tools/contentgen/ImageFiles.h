#pragma once
// Writes a canvas as a picture file. TGA and BMP follow the engine's own layouts; PNG and
// JPEG go through libpng and libjpeg.
#include "tools/contentgen/Canvas.h"

#include <string>

// 32-bit TGA with alpha.
bool writeTga(const Canvas& canvas, const std::string& path);
// Opaque 24-bit BMP; any transparency is flattened onto black.
bool writeBmp(const Canvas& canvas, const std::string& path);
bool writePng(const Canvas& canvas, const std::string& path);
// Baseline JPEG.
bool writeJpeg(const Canvas& canvas, const std::string& path);
