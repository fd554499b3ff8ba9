#pragma once
// Random fingers on the keyboard, the mouse and the gamepad: each press is a tap of a few
// frames or a hold of a second or two, and several can be down at once.
#include "engine/platform/TestSeams.h"

#include <cstdint>
#include <random>
#include <vector>

class Hands {
public:
    explicit Hands(std::mt19937& random) : random_(random) {}

    // One frame: lets go of what has been held long enough and presses something new now
    // and then. `eagerness` is the chance per frame of a new press; at 0 nothing is pressed
    // or moved.
    void frame(platform::seams::ScriptedInput& input, double eagerness);
    // Lets go of everything, as a person does while the game waits for a release.
    void letGo(platform::seams::ScriptedInput& input);

private:
    struct Press {
        int what = 0; // an index into the key list, or one of the non-key inputs
        int framesLeft = 0;
    };
    void press(platform::seams::ScriptedInput& input);
    void apply(platform::seams::ScriptedInput& input) const;
    void moveMouse(platform::seams::ScriptedInput& input);
    void moveStick(platform::seams::ScriptedInput& input);
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    std::mt19937& random_;
    std::vector<Press> held_;
};
