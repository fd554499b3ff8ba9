#pragma once
// What the level lists of content/levels say: per level its title, look, pace and waves, per
// wave the way it flies in and the aliens it brings. The level builder does the geometry.
#include <string>
#include <vector>

// The ways a wave flies in. Each is drawn for the left side; the right side flies it mirrored.
enum class Entry {
    swoop,    // down from the top, across and back up
    loop,     // in from the side and once round a loop
    sweep,    // down the side and low across the playfield
    zigzag,   // back and forth down the playfield
    spiral,   // round the middle, closing in
    halo,     // round a wide circle about the middle
    cross,    // corner to corner and back
    hook,     // in low from the side and up
    weave,    // a wave line across the top
    undercut, // in from below the formation, close over the ship
    descent,  // the largest alien's own way in, straight down the middle
};

enum class Side { left, right };

// Backgrounds and scroll speeds as the level list numbers them.
enum class Background { jungle = 0, sea = 1, volcano = 2 };
enum class Scroll { slow = 0, normal = 1, fast = 2 };

struct Wave {
    Entry entry;
    Side side;
    // Cycled along the line: {4, 14} makes 4, 14, 4, 14, ...
    std::vector<int> kinds;
    int count;
    // Gap slots behind each alien: the line comes in spread out.
    int gaps = 0;
};

struct LevelPlan {
    std::string title;
    Background background;
    Scroll scroll;
    int fireDivisor;   // the list's D
    int kamikazeLimit; // the list's K
    int tempo;         // frames from one wave's start to the next
    std::vector<Wave> waves;
};

struct ListPlan {
    int scene;
    std::string difficulty; // the list's folder: eagle, tiger or dragon
    std::vector<LevelPlan> levels;
};
