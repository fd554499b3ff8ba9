#include "tools/levelgen/Formation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// An alien in formation circles 6 pixels about a point 6 pixels right of its place, so it
// covers its size plus 12 each way; cells add a little room on top of that.
constexpr double kCellExtra = 14;
constexpr double kLeftEdge = 20;
constexpr double kRightEdge = 780;
constexpr double kHalfWidth = (kRightEdge - kLeftEdge) / 2;
// Lowest edge of a place: clear of the line the ship starts on (its top at y 430).
constexpr double kBottom = 370;

using Line = std::vector<AlienSize>;

double cellWidth(const AlienSize& size) {
    return size.width + kCellExtra;
}

double lineWidth(const Line& line) {
    return std::accumulate(line.begin(), line.end(), 0.0,
                           [](double sum, const AlienSize& s) { return sum + cellWidth(s); });
}

double lineHeight(const Line& line) {
    double height = 0;
    for (const AlienSize& s : line) height = std::max(height, s.height + kCellExtra);
    return height;
}

// The aliens in as few lines as fit the width, the lines as even as the count allows; none
// when one alien alone is too wide.
std::vector<Line> splitLines(const std::vector<AlienSize>& sizes, double width) {
    const double total = lineWidth(sizes);
    for (auto count = static_cast<std::size_t>(std::max(1.0, std::ceil(total / width)));
         count <= sizes.size(); ++count) {
        std::vector<Line> lines(count);
        const std::size_t perLine = (sizes.size() + count - 1) / count;
        for (std::size_t i = 0; i < sizes.size(); ++i) lines[i / perLine].push_back(sizes[i]);
        if (std::all_of(lines.begin(), lines.end(),
                        [&](const Line& line) { return lineWidth(line) <= width; }))
            return lines;
    }
    return {};
}

// Cells laid out from x; the circling runs 12 pixels to the right of a place, so the whole
// sweep is centred in its cell.
void appendCentres(const Line& line, double x, double top, std::vector<Point>& centres) {
    for (const AlienSize& s : line) {
        centres.push_back({x + (kCellExtra - 12) / 2 + s.width / 2, top + lineHeight(line) / 2});
        x += cellWidth(s);
    }
}

} // namespace

double FormationLayout::bottomOf(int half) const {
    const auto& shelves = shelves_[half];
    return shelves.empty() ? top_ : shelves.back().top + shelves.back().height;
}

bool FormationLayout::placeInHalf(const std::vector<Line>& lines, int half,
                                  std::vector<Point>& centres) {
    auto& shelves = shelves_[half];
    std::vector<Shelf> added;
    std::vector<Point> out;
    for (const Line& line : lines) {
        const double width = lineWidth(line);
        const double height = lineHeight(line);
        Shelf* shelf = nullptr;
        // Beside the waves already on a shelf, when the line is no taller than the shelf, or
        // the shelf is the lowest and may grow.
        if (lines.size() == 1) {
            for (Shelf& s : shelves) {
                const bool last = &s == &shelves.back();
                if (s.used + width <= kHalfWidth &&
                    (height <= s.height || (last && s.top + height <= kBottom))) {
                    shelf = &s;
                    break;
                }
            }
        }
        if (!shelf) {
            const double top =
                added.empty() ? bottomOf(half) : added.back().top + added.back().height;
            if (top + height > kBottom) return false;
            added.push_back({top, height, 0});
            shelf = &added.back();
        }
        const double x = half == 0 ? kLeftEdge + shelf->used : kRightEdge - shelf->used - width;
        if (half == 0) {
            appendCentres(line, x, shelf->top, out);
        } else {
            // The right half fills from its outer edge: the first alien takes the outermost
            // cell, so the line is laid out backwards.
            std::vector<Point> backwards;
            appendCentres(Line(line.rbegin(), line.rend()), x, shelf->top, backwards);
            out.insert(out.end(), backwards.rbegin(), backwards.rend());
        }
        shelf->used += width;
        shelf->height = std::max(shelf->height, height);
    }
    shelves.insert(shelves.end(), added.begin(), added.end());
    centres.insert(centres.end(), out.begin(), out.end());
    return true;
}

bool FormationLayout::placeAcross(const std::vector<Line>& lines, std::vector<Point>& centres) {
    double top = std::max(bottomOf(0), bottomOf(1));
    for (const Line& line : lines) {
        const double height = lineHeight(line);
        if (top + height > kBottom) return false;
        appendCentres(line, kLeftEdge + (2 * kHalfWidth - lineWidth(line)) / 2, top, centres);
        for (auto& shelves : shelves_) shelves.push_back({top, height, kHalfWidth});
        top += height;
    }
    return true;
}

bool FormationLayout::place(const std::vector<AlienSize>& sizes, Side side,
                            std::vector<Point>& centres) {
    centres.clear();
    if (sizes.empty()) return true;
    const int own = side == Side::left ? 0 : 1;
    const std::vector<Line> halfLines = splitLines(sizes, kHalfWidth);
    if (!halfLines.empty()) {
        for (const int half : {own, 1 - own})
            if (placeInHalf(halfLines, half, centres)) return true;
    }
    const std::vector<Line> acrossLines = splitLines(sizes, 2 * kHalfWidth);
    return !acrossLines.empty() && placeAcross(acrossLines, centres);
}
