#pragma once
// Files for the level tests: a scratch folder per test and ways to write records into it.
#include "game/level/LevelRecords.h"

#include <cstddef>
#include <filesystem>
#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    // Writes size bytes from data to the file name below the folder, making folders on the way.
    std::string write(const std::string& name, const void* data, std::size_t size) const;

private:
    std::filesystem::path path_;
};

// A segment from (x0, y0) to (x1, y1) with its controls on the line at a third and two thirds.
PathSegment straightSegment(double x0, double y0, double x1, double y1);
// A segment from its fields in file order: start, first control, end, second control.
PathSegment segmentOf(double p0x, double p0y, double p1x, double p1y, double p3x, double p3y,
                      double p2x, double p2y);
AlienRecord alienOf(std::int32_t kind, std::uint8_t active);
