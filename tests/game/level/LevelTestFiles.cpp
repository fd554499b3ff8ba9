/*
 * Supplies scratch files and small records to the level tests. A folder lives as long as its
 * object, and write returns the full path to hand to a loader. The record builders start from
 * zeroed structures and set only the given fields.
 */
#include "tests/game/level/LevelTestFiles.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    // The process id separates parallel test runs, and the serial separates folders within one
    // process.
    static std::atomic<int> serial{0};
    path_ = fs::temp_directory_path() /
            ("oruvek-level-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the program from a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const void* data,
                                 std::size_t size) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream closes on return, so the bytes are flushed before the caller opens the file.
    return file.string();
}

PathSegment segmentOf(double p0x, double p0y, double p1x, double p1y, double p3x, double p3y,
                      double p2x, double p2y) {
    PathSegment s{};
    s.p0x = p0x;
    s.p0y = p0y;
    s.p1x = p1x;
    s.p1y = p1y;
    s.p3x = p3x;
    s.p3y = p3y;
    s.p2x = p2x;
    s.p2y = p2y;
    return s;
}

PathSegment straightSegment(double x0, double y0, double x1, double y1) {
    return segmentOf(x0, y0, x0 + (x1 - x0) / 3.0, y0 + (y1 - y0) / 3.0, x1, y1,
                     x0 + (x1 - x0) * 2.0 / 3.0, y0 + (y1 - y0) * 2.0 / 3.0);
}

AlienRecord alienOf(std::int32_t kind, std::uint8_t active) {
    AlienRecord a{};
    a.kind = kind;
    a.active = active;
    return a;
}
