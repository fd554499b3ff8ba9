// Scene 2: the sea first, then the volcano and the jungle (the dragon list opens on the
// volcano). Its waves mostly snake, weave and hook in, some of them spread out; the lists
// open with the small fighters and the third insects.
#include "content/levels/Scenes.h"

namespace {

using enum Entry;
using enum Side;
using enum Background;
using enum Scroll;

// As in scene 1: the spinner, the twin-cannon heavy, the gunship and the carrier (8, 9, 16,
// 2) wait for the second half of each list, and the last level brings the giant (22).
// One level a block, one wave a line.
// clang-format off
ListPlan eagle() {
    // Level for level this keeps the scroll, the three numbers and the count of waves of scene 1's
    // eagle list: the sixth level is fast with 510, 3, 320 and six waves in both, and the eighth
    // slow with 450, 3, 320 and five. Only names, backgrounds and the waves themselves differ, so
    // a number changed here alone ends that match. Of the late kinds, 16 comes first, in Basalt
    // steps, then 8 and 2 in Lava tubes and 9 in Fern hollow.
    return {2, "eagle", {
        {"Low tide", sea, normal, 850, 1, 420, {
            {weave, left, {15}, 5},
            {weave, right, {15}, 5},
            {hook, left, {13}, 6},
        }},
        {"Shell game", sea, normal, 780, 1, 400, {
            {hook, left, {13}, 6},
            {hook, right, {13}, 6},
            {zigzag, left, {11}, 6},
            {zigzag, right, {15, 15, 5}, 6},
        }},
        {"Lagoon lights", sea, normal, 710, 2, 380, {
            {cross, left, {14}, 6},
            {cross, right, {4}, 6},
            {weave, left, {17}, 5, 1},
            {weave, right, {13, 11}, 7},
        }},
        {"Smoke signals", volcano, normal, 620, 2, 360, {
            {zigzag, left, {11}, 7},
            {zigzag, right, {11}, 7},
            {hook, left, {6}, 5},
            {hook, right, {3}, 5},
            {spiral, left, {14, 14, 5}, 6},
        }},
        {"Basalt steps", volcano, normal, 560, 3, 340, {
            {weave, left, {15}, 7},
            {weave, right, {4}, 7},
            {cross, left, {12}, 4},
            {cross, right, {20}, 3},
            {sweep, left, {16}, 3},
        }},
        {"Lava tubes", volcano, fast, 510, 3, 320, {
            {hook, left, {13, 11}, 7},
            {hook, right, {11, 13}, 7},
            {zigzag, left, {18, 19}, 4},
            {zigzag, right, {10}, 3},
            {spiral, left, {8}, 1},
            {weave, right, {2, 15, 15, 15}, 4},
        }},
        {"Fern hollow", jungle, normal, 470, 3, 300, {
            {cross, left, {4, 14}, 7},
            {cross, right, {14, 4}, 7},
            {spiral, left, {9}, 1},
            {hook, right, {7}, 3},
            {sweep, left, {21}, 4},
            {weave, right, {2, 3, 3, 3}, 4},
            {zigzag, left, {17}, 5},
        }},
        {"The old idol", jungle, slow, 450, 3, 320, {
            {weave, left, {13}, 7},
            {weave, right, {11}, 7},
            {descent, left, {22}, 1},
            {hook, left, {15}, 6},
            {hook, right, {17}, 6},
        }},
    }};
}

// Close to scene 1's tiger list but not equal to it. The scrolls and wave counts agree, yet the
// fourth level has 320 and 310 where scene 1 has 315 and 290, the eighth ends its numbers with 260
// instead of 270, and the tenth starts them with 170 instead of 165. Values can therefore not be
// copied from one list to the other without a look at both.
ListPlan tiger() {
    // Sea, volcano, jungle and sea again take two, three, two and three levels. A few waves here
    // carry one more number after the usual one, as in {spiral, left, {11}, 7, 1}; where it is
    // left out, the wave type's own default stands. It has to come last, since the values are
    // positional. Undertow is the fullest level with ten waves, and it uses all four late kinds:
    // 8, 16, 2 and 9, in that order.
    return {2, "tiger", {
        {"Harbour watch", sea, normal, 400, 3, 340, {
            {zigzag, left, {13}, 7},
            {zigzag, right, {15}, 7},
            {weave, left, {11, 14}, 7},
            {hook, right, {17}, 6},
        }},
        {"Deep current", sea, normal, 370, 3, 330, {
            {cross, left, {4}, 7},
            {cross, right, {14}, 7},
            {hook, left, {3}, 6},
            {weave, right, {6}, 6},
            {weave, left, {13, 5}, 6},
            {spiral, left, {20}, 2},
        }},
        {"Ember field", volcano, normal, 340, 4, 320, {
            {weave, left, {15, 14}, 7},
            {weave, right, {14, 15}, 7},
            {zigzag, left, {12}, 4},
            {zigzag, right, {20}, 2},
            {spiral, left, {11}, 7, 1},
            {weave, right, {3}, 5},
        }},
        {"Sulphur winds", volcano, normal, 320, 4, 310, {
            {hook, left, {13}, 7},
            {hook, right, {11}, 7},
            {spiral, left, {18}, 4},
            {spiral, right, {10}, 3},
            {sweep, left, {3, 17}, 6},
            {weave, right, {6}, 6},
        }},
        {"Fire fountain", volcano, fast, 295, 4, 280, {
            {zigzag, left, {4, 14, 15}, 7},
            {zigzag, right, {15, 14, 4}, 7},
            {cross, left, {7}, 3},
            {cross, right, {21}, 4},
            {hook, left, {19, 18}, 4},
            {weave, right, {13, 13, 5}, 6},
        }},
        {"Monkey bridge", jungle, normal, 280, 4, 290, {
            {weave, left, {11, 5}, 7},
            {weave, right, {13}, 7},
            {spiral, left, {9}, 1},
            {hook, right, {16}, 3},
            {zigzag, left, {2, 14, 14, 14}, 4},
            {cross, right, {12}, 4},
            {sweep, left, {3}, 6},
        }},
        {"Canopy crossfire", jungle, fast, 260, 4, 280, {
            {cross, left, {13, 11, 5}, 7, 1},
            {cross, right, {11, 13}, 7, 1},
            {hook, left, {8}, 1},
            {zigzag, right, {16}, 4},
            {weave, left, {20}, 3},
            {spiral, right, {17, 3}, 6},
            {sweep, left, {10}, 3},
        }},
        {"Breakwater", sea, normal, 220, 5, 260, {
            {hook, left, {4, 14, 5}, 7},
            {hook, right, {15, 14}, 7},
            {weave, left, {6}, 6},
            {weave, right, {7}, 3},
            {zigzag, left, {2, 13, 13, 13}, 4},
            {spiral, right, {9}, 1},
            {cross, left, {21, 12}, 4},
            {cross, right, {17, 18}, 4},
        }},
        {"Undertow", sea, fast, 200, 5, 260, {
            {zigzag, left, {11, 5}, 7},
            {zigzag, right, {11}, 7},
            {spiral, left, {3, 17}, 6},
            {spiral, right, {17, 3}, 6},
            {hook, left, {8}, 1},
            {weave, right, {16}, 4},
            {cross, left, {19}, 4},
            {cross, right, {10}, 3},
            {sweep, left, {2, 4, 4, 4}, 4},
            {weave, left, {9}, 1},
        }},
        {"Titan of the deep", sea, slow, 170, 5, 300, {
            {weave, left, {13, 5}, 7},
            {weave, right, {11}, 7},
            {descent, left, {22}, 1},
            {hook, left, {4, 14, 5}, 7},
            {hook, right, {17, 5}, 7},
            {weave, right, {21}, 4},
        }},
    }};
}

// The second number skips a step: it stays at 4 for three levels, then goes to 6 with Swarm season
// and to 7 from Pyroclast on. It also starts below the 5 that tiger ends with, and below the 5
// that opens scene 1's dragon list. The first number still falls at every level, from 260 to 160,
// and the third matches scene 1's dragon list all the way, 280 down to 190 and then 260.
ListPlan dragon() {
    // Pairs of levels go volcano, jungle, sea, twice over. The second half starts at Pyroclast
    // with 9, 16 and 2, and Inferno gate adds 8. The waves of The last tide are the same six as
    // those of Crown of fire in scene 1, with the giant third, so the two dragon lists finish
    // alike except for name, background and first number (160 against 150). A change to one finale
    // leaves the other as it was.
    return {2, "dragon", {
        {"Eruption", volcano, normal, 260, 4, 280, {
            {zigzag, left, {13, 11}, 7},
            {zigzag, right, {11, 13}, 7},
            {hook, left, {15}, 7},
            {hook, right, {14}, 7},
            {weave, left, {17}, 4},
        }},
        {"Glass desert", volcano, normal, 255, 4, 270, {
            {cross, left, {4}, 7},
            {cross, right, {4}, 7},
            {weave, left, {6}, 5},
            {weave, right, {14}, 6},
            {spiral, left, {20}, 2},
            {zigzag, right, {15, 14}, 7},
        }},
        {"Strangler figs", jungle, fast, 240, 4, 260, {
            {hook, left, {11}, 12},
            {hook, right, {13}, 12},
            {zigzag, left, {11}, 6},
            {zigzag, right, {12}, 4},
            {weave, left, {5, 14, 17, 14}, 6},
            {cross, right, {18}, 4},
        }},
        {"Swarm season", jungle, normal, 228, 6, 240, {
            {weave, left, {4, 14, 5}, 7},
            {weave, right, {15, 14, 4}, 7, 1},
            {spiral, left, {19, 18}, 4},
            {spiral, right, {7}, 3},
            {hook, left, {10}, 3},
            {zigzag, right, {3, 17}, 6},
            {cross, left, {13}, 7},
        }},
        {"Black water", sea, normal, 220, 6, 230, {
            {zigzag, left, {11, 13, 5}, 12},
            {zigzag, right, {13, 11}, 12},
            {hook, left, {6}, 6},
            {hook, right, {20}, 3},
            {cross, left, {12}, 4},
            {cross, right, {21}, 4},
            {sweep, left, {17, 3}, 6},
        }},
        {"Siren reef", sea, fast, 212, 6, 220, {
            {cross, left, {14, 5}, 7},
            {cross, right, {3, 4}, 8},
            {weave, left, {15, 4}, 7},
            {weave, right, {10}, 3},
            {spiral, left, {18}, 4},
            {spiral, right, {7}, 4},
            {hook, left, {11, 3}, 8},
            {hook, right, {3, 17}, 6},
        }},
        {"Pyroclast", volcano, normal, 208, 7, 220, {
            {hook, left, {13, 5}, 7},
            {hook, right, {5, 13}, 7},
            {spiral, left, {9}, 1},
            {zigzag, right, {16}, 3},
            {weave, left, {2, 11, 11, 11}, 4},
            {cross, right, {6}, 6},
            {sweep, left, {17, 3}, 6},
            {sweep, right, {14}, 7},
        }},
        {"Inferno gate", volcano, normal, 204, 7, 220, {
            {zigzag, left, {4, 14, 5}, 7},
            {zigzag, right, {15, 14}, 7},
            {spiral, left, {20}, 3},
            {spiral, right, {21}, 3},
            {hook, left, {8}, 1},
            {weave, right, {16}, 4},
            {cross, left, {19}, 4},
            {cross, right, {2, 13, 13, 13}, 4},
            {undercut, left, {12}, 4},
        }},
        {"Lost expedition", jungle, fast, 196, 7, 210, {
            {weave, left, {3, 17}, 7},
            {weave, right, {17, 3}, 7},
            {hook, left, {13, 5}, 4},
            {zigzag, right, {10}, 3},
            {zigzag, left, {16}, 3},
            {undercut, right, {17}, 6},
            {undercut, left, {3}, 6},
            {spiral, right, {2, 18, 18}, 3},
            {cross, left, {7}, 3},
            {hook, right, {11, 3}, 7},
        }},
        {"Root maze", jungle, normal, 192, 7, 200, {
            {cross, left, {4, 14, 5}, 7},
            {cross, right, {15, 5, 4}, 7},
            {hook, left, {6}, 6},
            {hook, right, {20}, 4},
            {zigzag, left, {13, 5}, 4},
            {zigzag, right, {21, 12}, 4},
            {spiral, left, {9}, 1},
            {weave, right, {16}, 4},
            {sweep, left, {2, 13, 13}, 3},
            {undercut, right, {19, 18}, 4},
            {undercut, left, {3, 17}, 3},
        }},
        {"Eye of the storm", sea, fast, 180, 7, 190, {
            {zigzag, left, {11, 13, 5}, 7},
            {zigzag, right, {13, 11}, 7},
            {hook, left, {3, 17}, 4},
            {hook, right, {11, 5}, 4},
            {spiral, left, {16}, 4},
            {spiral, right, {10}, 3},
            {weave, left, {8}, 1},
            {weave, right, {20}, 3},
            {undercut, right, {3}, 6},
            {cross, left, {2, 18, 18}, 3},
            {cross, right, {12, 21}, 4},
        }},
        {"The last tide", sea, slow, 160, 7, 260, {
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

// It takes no arguments and keeps no state, so each call gives the same plans. A new list needs
// its function in the unnamed namespace above and its call in the braces below: a function that is
// written but not called here still compiles, at most with a warning, and its levels never reach a
// caller.
std::vector<ListPlan> sceneTwoLists() {
    // The vector is returned by value, so a caller that wants references, pointers or iterators
    // into it must first keep it in a variable. Taken from the bare call, as in
    // sceneTwoLists()[0], a reference to a plan dangles once the full expression has ended,
    // because the temporary vector takes its plans with it.
    return {eagle(), tiger(), dragon()};
}
