#pragma once
// Formation places for the waves of one level, handed out so that no two aliens' places
// overlap, the circling about them included.
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/Path.h"

#include <vector>

struct AlienSize {
    double width;
    double height;
};

// Each half of the playfield fills with shelves from the top down. A wave goes to its own
// side's half (the other one when its own is full), on the first shelf with room beside the
// waves already there, packed from the outer edge inwards so that the two halves mirror each
// other; a wave too wide for a half takes whole lines across.
class FormationLayout {
public:
    // top: the highest edge a place may have.
    explicit FormationLayout(double top) : top_(top) {}

    // Centres for one wave's aliens in slot order; false when there is no room left.
    bool place(const std::vector<AlienSize>& sizes, Side side, std::vector<Point>& centres);

private:
    struct Shelf {
        double top;
        double height;
        double used; // width taken from the outer edge
    };

    double bottomOf(int half) const;
    bool placeInHalf(const std::vector<std::vector<AlienSize>>& lines, int half,
                     std::vector<Point>& centres);
    bool placeAcross(const std::vector<std::vector<AlienSize>>& lines, std::vector<Point>& centres);

    double top_;
    std::vector<Shelf> shelves_[2];
};
