#pragma once
// A real game window for tests: opened under the test's X display, never waiting for focus,
// frames unpaced, message boxes recorded instead of shown.
#include "engine/display/KDisplay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string caption;
    std::string text;
    bool operator==(const RecordedMessage&) const = default;
};

class TestDisplay {
public:
    explicit TestDisplay(bool openWindow = true);
    ~TestDisplay();

    KDisplay& display() { return *display_; }
    const std::vector<RecordedMessage>& messages() const { return messages_; }
    // The back buffer's pixel at screen position (x, y), top-left origin, as 0xRRGGBB.
    unsigned pixel(int x, int y) const;
    // The whole back buffer's RGB bytes, bottom row first.
    std::vector<std::uint8_t> frame() const;

private:
    std::unique_ptr<KDisplay> display_;
    std::vector<RecordedMessage> messages_;
};
