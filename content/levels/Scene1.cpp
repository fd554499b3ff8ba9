// Scene 1: the jungle first, then the sea and the volcano. Its waves mostly swoop, loop and
// circle in from the top; the lists open with the insects and the small fighters.
#include "content/levels/Scenes.h"

namespace {

using enum Entry;
using enum Side;
using enum Background;
using enum Scroll;

// The spinner, the twin-cannon heavy, the gunship and the carrier (8, 9, 16, 2) wait for the
// second half of each list; the last level brings the giant (22).
// One level a block, one wave a line.
// clang-format off
ListPlan eagle() {
    // Each level gives its name, background, scroll, three numbers and its waves. These are
    // positional, so two swapped numbers still compile and quietly change the level. The first
    // number falls at each step, from 850 to 450, and the second climbs from 1 to 3. The third
    // drops by 20 a level, from 420 to 300, then goes back up to 320 for the giant, the one slow
    // level here. Three jungle levels and three sea levels lead to two on the volcano.
    return {1, "eagle", {
        {"Canopy scouts", jungle, normal, 850, 1, 420, {
            {swoop, left, {4}, 5},
            {swoop, right, {4}, 5},
            {loop, left, {11}, 6},
        }},
        {"Vine runners", jungle, normal, 780, 1, 400, {
            {loop, left, {11}, 6},
            {loop, right, {11}, 6},
            {sweep, left, {14}, 6},
            {sweep, right, {4, 4, 5}, 6},
        }},
        {"Orchid drift", jungle, normal, 710, 2, 380, {
            {halo, left, {13}, 6},
            {cross, right, {15}, 6},
            {swoop, left, {4, 14}, 7},
            {swoop, right, {3}, 5},
        }},
        {"Reef patrol", sea, normal, 620, 2, 360, {
            {loop, left, {15}, 7},
            {loop, right, {15}, 7},
            {spiral, left, {6}, 5},
            {sweep, right, {17}, 5},
            {halo, left, {13, 13, 5}, 6},
        }},
        {"Tide breakers", sea, normal, 560, 3, 340, {
            {swoop, left, {11}, 7},
            {swoop, right, {13}, 7},
            {cross, left, {7}, 3},
            {cross, right, {12}, 4},
            {halo, left, {8}, 1},
        }},
        {"Coral gate", sea, fast, 510, 3, 320, {
            {loop, left, {4, 14}, 7},
            {loop, right, {15, 14}, 7},
            {spiral, left, {10}, 3},
            {sweep, right, {18}, 4},
            {swoop, left, {2, 11, 11, 11}, 4},
            {halo, right, {9}, 1},
        }},
        {"Ash fall", volcano, normal, 470, 3, 300, {
            {swoop, left, {13}, 7},
            {swoop, right, {11}, 7},
            {halo, left, {16}, 3},
            {cross, right, {20}, 4},
            {spiral, left, {21}, 4},
            {sweep, right, {19, 18}, 4},
            {loop, left, {2, 17, 17, 17}, 4},
        }},
        {"Heart of the mountain", volcano, slow, 450, 3, 320, {
            {loop, left, {4}, 7},
            {loop, right, {14}, 7},
            {descent, left, {22}, 1},
            {halo, left, {15}, 6},
            {halo, right, {3}, 6},
        }},
    }};
}

// Ten levels that take over where eagle ends: the first number starts at 400, under eagle's last
// 450, and the second at 3, the value eagle closes with. Half of ten is five, so 8, 9, 16 and 2
// may first appear in the sixth level: Cinder road has 8, 16 and 2, and Magma gate adds 9. A level
// put in or taken out moves that halfway point, so the kinds need checking along with it.
ListPlan tiger() {
    // The backgrounds run jungle twice, sea three times, volcano twice, then jungle again for the
    // last three. The first number falls throughout, from 400 to 165, but the third does not: it
    // goes 280, 290, 280 around Cinder road and rises from 260 to 300 at the end. In a wave the
    // number after the kinds need not match the length of their list, as {11, 13}, 10 shows.
    return {1, "tiger", {
        {"Green frontier", jungle, normal, 400, 3, 340, {
            {swoop, left, {4}, 7},
            {swoop, right, {14}, 7},
            {loop, left, {11, 13}, 7},
            {loop, right, {3}, 6},
        }},
        {"Temple of roots", jungle, normal, 370, 3, 330, {
            {halo, left, {13}, 7},
            {halo, right, {11}, 7},
            {weave, left, {6}, 6},
            {cross, right, {15}, 7},
            {sweep, left, {17}, 5},
            {spiral, left, {20}, 3},
        }},
        {"Salt spray", sea, normal, 340, 4, 320, {
            {loop, left, {14, 15}, 7},
            {loop, right, {15, 14}, 7},
            {spiral, left, {7}, 3},
            {sweep, right, {12}, 4},
            {swoop, left, {3, 5, 3}, 6},
            {weave, right, {3}, 6},
        }},
        {"Kelp forest", sea, normal, 315, 4, 290, {
            {weave, left, {11}, 7},
            {weave, right, {13, 3}, 7},
            {cross, left, {18}, 4},
            {cross, right, {10}, 3},
            {halo, left, {6}, 6},
            {halo, right, {17}, 6},
        }},
        {"The drowned fleet", sea, fast, 295, 4, 280, {
            {swoop, left, {4, 14, 15}, 7},
            {swoop, right, {13, 17}, 7},
            {loop, left, {20}, 4},
            {loop, right, {21}, 4},
            {spiral, left, {19, 18}, 4},
            {sweep, right, {3}, 7},
        }},
        {"Cinder road", volcano, normal, 280, 4, 290, {
            {swoop, left, {11, 5}, 7},
            {swoop, right, {11}, 7},
            {halo, left, {8}, 1},
            {cross, right, {16}, 3},
            {loop, left, {2, 4, 4, 4}, 5},
            {loop, right, {12}, 4},
            {sweep, left, {14}, 7},
        }},
        {"Magma gate", volcano, fast, 260, 4, 280, {
            {loop, left, {13, 11, 5}, 10},
            {loop, right, {11, 13}, 10},
            {spiral, left, {7}, 3},
            {halo, right, {9}, 1},
            {cross, left, {16}, 4},
            {sweep, right, {17, 3}, 6},
            {swoop, left, {10}, 3},
        }},
        {"Overgrown ruins", jungle, normal, 220, 5, 270, {
            {halo, left, {4, 14, 5}, 7},
            {halo, right, {3, 17}, 7},
            {cross, left, {6}, 6},
            {cross, right, {20}, 4},
            {spiral, left, {2, 11, 11, 11}, 4},
            {loop, right, {8}, 1},
            {swoop, left, {12, 21}, 4},
            {swoop, right, {17, 18}, 4},
        }},
        {"Serpent river", jungle, fast, 200, 5, 260, {
            {sweep, left, {13, 5}, 7},
            {sweep, right, {13}, 7},
            {zigzag, left, {3, 17}, 6},
            {zigzag, right, {17, 3}, 6},
            {halo, left, {9}, 1},
            {loop, right, {16}, 4},
            {cross, left, {19}, 4},
            {cross, right, {10}, 3},
            {spiral, left, {2, 15, 15, 15}, 4},
            {swoop, right, {8}, 1},
        }},
        {"The colossus wakes", jungle, slow, 165, 5, 300, {
            {swoop, left, {11, 5}, 7},
            {swoop, right, {13}, 7},
            {descent, left, {22}, 1},
            {loop, left, {4, 14, 5}, 7},
            {loop, right, {3, 5}, 7},
            {swoop, right, {21}, 4},
        }},
    }};
}

// With twelve levels the second half starts at Night canopy, which brings 8, 16 and 2; The hive
// tree follows with 9. The first number does not carry on from tiger's closing 165: it starts at
// 270, between tiger's sixth and seventh levels (280 and 260), while the second starts at 5, where
// tiger stops. The number after a wave's kinds reaches 12 here, in Storm surge and Caldera watch,
// against at most 7 in eagle and 10 in tiger.
ListPlan dragon() {
    // The backgrounds go in pairs, jungle, sea, volcano, and then round once more. The waves grow
    // from 5 in the first level to 11 in the tenth and eleventh, and drop to 6 in the giant's. The
    // undercut entry comes in with Maelstrom and hook with Crown of fire; the scene's other two
    // lists use neither. When the kinds behind the carrier go from three to two, the number after
    // them goes down as well: {2, 11, 11, 11}, 4 becomes {2, 18, 18}, 3.
    return {1, "dragon", {
        {"Jungle ambush", jungle, normal, 270, 5, 280, {
            {swoop, left, {4, 14}, 7},
            {swoop, right, {14, 4}, 7},
            {loop, left, {11}, 7},
            {loop, right, {13}, 7},
            {cross, left, {3}, 6},
        }},
        {"Thorn wall", jungle, normal, 258, 5, 270, {
            {cross, left, {15}, 7},
            {cross, right, {15}, 7},
            {weave, left, {6}, 6},
            {weave, right, {4}, 6},
            {spiral, left, {20}, 2},
            {zigzag, right, {17, 14}, 7},
        }},
        {"Storm surge", sea, fast, 246, 5, 260, {
            {loop, left, {13}, 12},
            {loop, right, {11}, 12},
            {cross, left, {12}, 4},
            {cross, right, {21}, 4},
            {halo, left, {5, 3, 3, 3}, 6},
            {sweep, right, {18}, 4},
        }},
        {"Abyssal lights", sea, normal, 232, 6, 240, {
            {spiral, left, {19, 18}, 4},
            {spiral, right, {18, 19}, 4},
            {swoop, left, {4, 14, 15}, 7},
            {swoop, right, {15, 14, 4}, 7},
            {halo, left, {10}, 3},
            {loop, right, {20}, 4},
            {zigzag, left, {17}, 6},
        }},
        {"Caldera watch", volcano, normal, 222, 6, 230, {
            {swoop, left, {11, 13}, 12},
            {swoop, right, {13, 11}, 12},
            {cross, left, {7}, 3},
            {cross, right, {6}, 6},
            {halo, left, {12}, 4},
            {halo, right, {21}, 4},
            {sweep, left, {3, 17}, 6},
        }},
        {"Rivers of fire", volcano, fast, 214, 6, 220, {
            {weave, left, {4, 4, 5}, 7},
            {weave, right, {14}, 7},
            {loop, left, {15, 4}, 7},
            {loop, right, {10}, 3},
            {spiral, left, {20}, 4},
            {spiral, right, {18}, 4},
            {swoop, left, {13}, 7},
            {swoop, right, {17, 3}, 6},
        }},
        {"Night canopy", jungle, normal, 208, 6, 220, {
            {loop, left, {11, 5}, 7},
            {loop, right, {11}, 7},
            {halo, left, {8}, 1},
            {cross, right, {16}, 3},
            {sweep, left, {2, 13, 13, 13}, 4},
            {zigzag, right, {6}, 6},
            {swoop, left, {3, 17}, 6},
            {swoop, right, {12}, 4},
        }},
        {"The hive tree", jungle, normal, 204, 6, 220, {
            {halo, left, {4, 14, 5}, 7},
            {halo, right, {15, 5}, 7},
            {spiral, left, {7}, 2},
            {spiral, right, {20}, 2},
            {cross, left, {9}, 1},
            {loop, right, {16}, 4},
            {sweep, left, {19}, 4},
            {zigzag, right, {2, 11, 11, 11}, 4},
        }},
        {"Maelstrom", sea, fast, 200, 6, 210, {
            {spiral, left, {13, 11, 5}, 7},
            {spiral, right, {11, 13}, 7},
            {halo, left, {8, 9}, 2},
            {cross, right, {10}, 3},
            {cross, left, {16}, 3},
            {undercut, right, {3}, 6},
            {undercut, left, {17}, 6},
            {loop, right, {2, 18, 18}, 3},
            {loop, left, {12}, 4},
        }},
        {"Leviathan's wake", sea, fast, 188, 7, 200, {
            {weave, left, {4, 14, 5}, 7},
            {weave, right, {15, 14, 4}, 7},
            {swoop, left, {3, 17}, 6},
            {swoop, right, {20}, 4},
            {halo, left, {16}, 4},
            {halo, right, {13, 5}, 4},
            {cross, left, {9}, 1},
            {cross, right, {21, 12}, 4},
            {zigzag, left, {2, 3, 3}, 3},
            {sweep, right, {19, 18}, 4},
            {undercut, left, {3, 17}, 3},
        }},
        {"Obsidian storm", volcano, fast, 178, 7, 190, {
            {loop, left, {11, 13, 5}, 7},
            {loop, right, {13, 11}, 7},
            {spiral, left, {16}, 3},
            {spiral, right, {11, 5}, 4},
            {cross, left, {16}, 4},
            {cross, right, {10}, 3},
            {halo, left, {7}, 4},
            {halo, right, {20}, 4},
            {undercut, right, {3, 17}, 6},
            {swoop, left, {2, 18, 18}, 3},
            {swoop, right, {12, 21}, 4},
        }},
        {"Crown of fire", volcano, slow, 150, 7, 260, {
            {zigzag, left, {11, 5, 13, 5}, 7},
            {zigzag, right, {13, 11}, 7},
            {descent, left, {22}, 1},
            {hook, left, {3, 17, 5}, 7},
            {hook, right, {14, 15}, 7},
            {undercut, left, {4}, 7},
        }},
    }};
}

// clang-format on

} // namespace

// The three functions above sit in an unnamed namespace, so another scene can define its own
// eagle, tiger and dragon without a clash at link time, and this function is the only way to them.
// Each plan states its scene and list name itself, as in {1, "tiger"}, and nothing here compares
// them with the function or its place in the vector, so a copied list needs both set by hand.
std::vector<ListPlan> sceneOneLists() {
    // The calls run from left to right and give eagle index 0, tiger 1 and dragon 2. The plans are
    // built anew on every call, and the vector copies them out of the braces, so a caller owns its
    // result and can change it without touching what a later call returns.
    return {eagle(), tiger(), dragon()};
}
