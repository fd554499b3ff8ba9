#pragma once
// Drives the real screen loops frame by frame: `everyFrame` runs at the start of every flip
// and sets what the devices report for the next frame; a wait for a release (a sleep inside
// a screen) lets go of every key and button, pad buttons too, as a person would. A runaway loop is
// ended by a quit request after `frameLimit` frames.
#include "engine/display/KDisplay.h"
#include "engine/input/KControls.h"
#include "engine/platform/TestSeams.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace usb {
inline constexpr std::uint16_t kRight = 79;
inline constexpr std::uint16_t kLeft = 80;
inline constexpr std::uint16_t kDown = 81;
inline constexpr std::uint16_t kUp = 82;
inline constexpr std::uint16_t kReturn = 40;
inline constexpr std::uint16_t kEscape = 41;
inline constexpr std::uint16_t kSpace = 44;
inline constexpr std::uint16_t kF = 9;
inline constexpr std::uint16_t kP = 19;
inline constexpr std::uint16_t kT = 23;
inline constexpr std::uint16_t kZ = 29;
} // namespace usb

// One press of a key or of the pad: a button mask, or the stick pushed to one side.
struct Press {
    std::uint16_t key = 0;
    std::uint32_t buttons = 0;
    std::uint32_t stickX = 32768;
    std::uint32_t stickY = 32768;
};

namespace padPress {
inline constexpr Press kA = {0, 1u << 0};
inline constexpr Press kBack = {0, 1u << 6};
inline constexpr Press kLeft = {0, 0, 0, 32768};
inline constexpr Press kRight = {0, 0, 65535, 32768};
inline constexpr Press kUp = {0, 0, 32768, 0};
inline constexpr Press kDown = {0, 0, 32768, 65535};
} // namespace padPress

inline constexpr Press keyPress(std::uint16_t key) {
    return {key};
}

class ScreenScript {
public:
    using Input = platform::seams::ScriptedInput;
    using Step = std::function<void(int frame, Input& input)>;

    explicit ScreenScript(Step everyFrame, int frameLimit = 3000)
        : everyFrame_(std::move(everyFrame)), frameLimit_(frameLimit) {
        namespace seams = platform::seams;
        seams::setInputSource([this]() -> Input& { return input; });
        seams::setFrameHook([this] {
            ++frame;
            if (everyFrame_) everyFrame_(frame, input);
            if (frame >= frameLimit_) theDisplay->requestQuit();
        });
        seams::setClock([this] { return now++; },
                        [this](std::uint32_t ms) {
                            now += ms;
                            ++waits;
                            input.keysHeld.clear();
                            input.mouseButton = false;
                            input.joystickButtons = 0;
                        });
    }
    ~ScreenScript() {
        if (padPluggedIn_) KControls::releaseJoystick(0);
        namespace seams = platform::seams;
        seams::setInputSource(nullptr);
        seams::setFrameHook(nullptr);
        seams::setClock(nullptr, nullptr);
    }
    ScreenScript(const ScreenScript&) = delete;
    ScreenScript& operator=(const ScreenScript&) = delete;

    // A pad on joystick 0, captured as the game captures it when the gamepad setting is on.
    void plugInPad() {
        input.joystickPresent = true;
        padPluggedIn_ = KControls::captureJoystick(0);
    }

    static void hold(Input& input, std::initializer_list<std::uint16_t> keys) {
        input.keysHeld.assign(keys.begin(), keys.end());
    }
    // Holds `press` for one frame, or lets everything go when it is null.
    static void hold(Input& input, const Press* press) {
        input.keysHeld.clear();
        if (press && press->key != 0) input.keysHeld.push_back(press->key);
        input.joystickButtons = press ? press->buttons : 0;
        input.joystickX = press ? press->stickX : 32768;
        input.joystickY = press ? press->stickY : 32768;
    }
    // The presses one after another from frame `from`, each held for one frame and let go for
    // two.
    static void playPresses(Input& input, int frame, int from, const std::vector<Press>& presses) {
        const int k = frame - from;
        const bool pressing = k >= 0 && k % 3 == 0 && k / 3 < static_cast<int>(presses.size());
        hold(input, pressing ? &presses[static_cast<std::size_t>(k / 3)] : nullptr);
    }

    Input input;
    int frame = 0;
    int waits = 0;
    std::uint32_t now = 0;

private:
    Step everyFrame_;
    int frameLimit_;
    bool padPluggedIn_ = false;
};
