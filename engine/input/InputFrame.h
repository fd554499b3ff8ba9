#pragma once
// What the game can read of its input devices at one moment: every key index, the pointer in
// frame pixels, the left button and joystick 0. A recording keeps one per moment, a moment
// being a frame or one turn of a screen's wait for a release.
#include <array>
#include <cstdint>

struct InputFrame {
    static constexpr int kKeyCount = 93;

    // Bit i % 8 of byte i / 8: key index i held.
    std::array<std::uint8_t, (kKeyCount + 7) / 8> keys{};
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    bool mouseButton = false;
    // Joystick 0 captured and read; its axes 0..65535 and buttons (button 1 is bit 0).
    bool joystick = false;
    std::uint16_t joystickX = 0;
    std::uint16_t joystickY = 0;
    std::uint32_t joystickButtons = 0;

    bool key(int index) const { return (keys[index / 8] >> (index % 8) & 1) != 0; }
    void setKey(int index, bool held) {
        const auto bit = static_cast<std::uint8_t>(1u << (index % 8));
        keys[index / 8] =
            static_cast<std::uint8_t>(held ? keys[index / 8] | bit : keys[index / 8] & ~bit);
    }
    bool operator==(const InputFrame&) const = default;
};

// Takes the input of each moment from a recording, or hands it to one.
class InputTape {
public:
    virtual ~InputTape() = default;
    // The frame the moment now starting reads; false: read the devices.
    virtual bool playBack(InputFrame& frame) = 0;
    // The moment has ended (at a flip, or in a wait); `frame` is what it read.
    virtual void momentEnded(const InputFrame& frame, bool atFlip) = 0;
    // Whether it plays a recording back: nobody is there to be waited for.
    virtual bool playsBack() const = 0;
};
