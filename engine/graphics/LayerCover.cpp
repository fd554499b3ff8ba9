#include "engine/graphics/LayerCover.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

namespace {

// Opaque blocks between two that show through in a row that still go into one rectangle.
constexpr int kGapBlocks = 2;

// Runs of blocks in a row, [first, last) in block columns.
using Run = std::pair<int, int>;

bool blockShowsThrough(const std::uint8_t* rgba, int width, int height, int bx, int by) {
    const int right = std::min(width, (bx + 1) * kCoverBlock);
    const int bottom = std::min(height, (by + 1) * kCoverBlock);
    for (int y = by * kCoverBlock; y < bottom; ++y) {
        for (int x = bx * kCoverBlock; x < right; ++x) {
            if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] != 255) return true;
        }
    }
    return false;
}

std::vector<Run> rowRuns(const std::uint8_t* rgba, int width, int height, int by, int columns) {
    std::vector<Run> runs;
    for (int bx = 0; bx < columns; ++bx) {
        if (!blockShowsThrough(rgba, width, height, bx, by)) continue;
        if (!runs.empty() && bx - runs.back().second <= kGapBlocks) {
            runs.back().second = bx + 1;
        } else {
            runs.emplace_back(bx, bx + 1);
        }
    }
    return runs;
}

} // namespace

PixelRect PixelRect::meet(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

std::vector<PixelRect> findShowThrough(const std::uint8_t* rgba, int width, int height) {
    std::vector<PixelRect> rects;
    if (width <= 0 || height <= 0) return rects;
    const int columns = (width + kCoverBlock - 1) / kCoverBlock;
    const int rows = (height + kCoverBlock - 1) / kCoverBlock;
    // A run goes on down while the rows below have the same run; the block row it began in.
    std::map<Run, int> open;
    auto close = [&](const Run& run, int firstRow, int endRow) {
        rects.push_back({run.first * kCoverBlock, firstRow * kCoverBlock,
                         std::min(width, run.second * kCoverBlock),
                         std::min(height, endRow * kCoverBlock)});
    };
    for (int by = 0; by <= rows; ++by) {
        std::map<Run, int> next;
        if (by < rows) {
            for (const Run& run : rowRuns(rgba, width, height, by, columns)) {
                const auto found = open.find(run);
                next[run] = found == open.end() ? by : found->second;
            }
        }
        for (const auto& [run, firstRow] : open) {
            if (!next.contains(run)) close(run, firstRow, by);
        }
        open = std::move(next);
    }
    return rects;
}
