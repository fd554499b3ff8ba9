/*
 * Answers key, pointer and joystick queries from the devices or, while a tape is set, from one
 * frame held for the whole moment. The first query of a moment makes momentFrame() take that frame
 * from the tape or from readDevices(); later queries reuse it until endMoment() or setTape() lets
 * it go. Joystick capture is tracked separately, and joysticks other than 0 bypass the frame.
 */
#include "engine/input/KControls.h"

#include "engine/input/KeyTable.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/video/ScaledFrame.h"

#include <array>

namespace {

constexpr int kJoystickCount = 256;
constexpr std::uint32_t kAxisLow = 10;
constexpr std::uint32_t kAxisHigh = 65500;

struct ControlsState {
    // A joystick is never both captured and awaited: whichever flag is set, the other is cleared
    // with it.
    std::array<bool, kJoystickCount> joystickCaptured = {};
    // Asked for but absent at the time: captured as soon as a pad is plugged in.
    std::array<bool, kJoystickCount> joystickAwaited = {};

    // Not owned: the tape has to stay alive until setTape() replaces it.
    InputTape* tape = nullptr;
    // Set by the moment's first query and cleared when the moment ends; while it is false, the two
    // frames below are leftovers.
    bool frameTaken = false;
    // What the moment read first, and the same with the pointer moves made since.
    InputFrame taken;
    // Queries answer from this copy, so they see a pointer move at once, while the tape is handed
    // the frame as it was first read.
    InputFrame current;
};

ControlsState& controls() {
    static ControlsState instance;
    return instance;
}

constexpr std::uint8_t kEnterIndex = 7;
// readDevices() sets one bit per table entry, so a frame with fewer keys would be written past its
// end.
static_assert(kKeyCount == InputFrame::kKeyCount);

// The key or its twin on the other side of the keyboard.
bool physicalKeyHeld(platform::KeyCode code) {
    // A key without a twin gets its own code back, and the comparison below then saves a second
    // query.
    const platform::KeyCode twin = twinKey(code);
    return platform::keyHeld(code) || (twin != code && platform::keyHeld(twin));
}

bool captured(int n) {
    if (n < 0 || n >= kJoystickCount) return false;
    auto& c = controls();
    // An awaited pad is tried again at each query until it opens, so no separate plug-in event is
    // needed here.
    if (!c.joystickCaptured[n] && c.joystickAwaited[n] && platform::openJoystick(n)) {
        c.joystickCaptured[n] = true;
        c.joystickAwaited[n] = false;
    }
    return c.joystickCaptured[n];
}

// The position of a captured joystick; an uncaptured one is not read.
bool liveJoystickPosition(int n, platform::JoystickPosition& position) {
    return captured(n) && platform::readJoystick(n, position);
}

// The reading without a tape. readDevices() repeats the rule for Enter with Alt, so a change to
// one belongs in the other, or live and recorded input would differ.
bool liveKeyDown(std::uint8_t keyIndex) {
    if (keyIndex >= kKeyTable.size()) return false;
    if (keyIndex == kEnterIndex && physicalKeyHeld(keycodes::kLeftAlt)) return false;
    return physicalKeyHeld(kKeyTable[keyIndex].code);
}

// The moment's frame while a tape is set; null reads the devices.
InputFrame* momentFrame() {
    auto& c = controls();
    if (!c.tape) return nullptr;
    if (!c.frameTaken) {
        // When the tape has no frame to play, the devices are read instead, and endMoment() later
        // hands that reading to the tape.
        if (!c.tape->playBack(c.taken)) c.taken = KControls::readDevices();
        c.current = c.taken;
        c.frameTaken = true;
    }
    return &c.current;
}

bool joystickPosition(int n, platform::JoystickPosition& position) {
    // Asking for another joystick does not start a moment, since the frame holds joystick 0 alone.
    const InputFrame* frame = n == 0 ? momentFrame() : nullptr;
    if (!frame) return liveJoystickPosition(n, position);
    position = {frame->joystickX, frame->joystickY, frame->joystickButtons};
    return frame->joystick;
}

} // namespace

void KControls::init() {
    platform::bindInput({platform::windowToFrame, platform::frameToWindow});
}

bool KControls::isKeyDown(std::uint8_t keyIndex) {
    if (const InputFrame* frame = momentFrame()) {
        return keyIndex < InputFrame::kKeyCount && frame->key(keyIndex);
    }
    return liveKeyDown(keyIndex);
}

void KControls::waitKeyRelease(std::uint8_t keyIndex) {
    while (isKeyDown(keyIndex)) {
    }
}

int KControls::getMouseX() {
    if (const InputFrame* frame = momentFrame()) return frame->mouseX;
    int x = 0, y = 0;
    platform::mousePosition(x, y);
    return x;
}

int KControls::getMouseY() {
    if (const InputFrame* frame = momentFrame()) return frame->mouseY;
    int x = 0, y = 0;
    platform::mousePosition(x, y);
    return y;
}

void KControls::setMousePosition(int x, int y) {
    if (InputFrame* frame = momentFrame()) {
        frame->mouseX = static_cast<std::int16_t>(x);
        frame->mouseY = static_cast<std::int16_t>(y);
    }
    // The real pointer is moved with or without a tape; the frame has to be changed too because it
    // is not read again within the moment.
    platform::warpMouse(x, y);
}

bool KControls::isMouseDown() {
    if (const InputFrame* frame = momentFrame()) return frame->mouseButton;
    return platform::leftMouseButtonHeld();
}

void KControls::showMouse() {
    platform::showPointer(true);
}

void KControls::hideMouse() {
    platform::showPointer(false);
}

bool KControls::captureJoystick(int n) {
    if (n < 0 || n >= kJoystickCount) return false;
    // Closes a pad already open under this number and clears both flags, so it is not opened
    // twice.
    releaseJoystick(n);
    controls().joystickCaptured[n] = platform::openJoystick(n);
    controls().joystickAwaited[n] = !controls().joystickCaptured[n];
    return controls().joystickCaptured[n];
}

void KControls::releaseJoystick(int n) {
    if (n < 0 || n >= kJoystickCount) return;
    if (controls().joystickCaptured[n]) platform::closeJoystick(n);
    controls().joystickCaptured[n] = false;
    controls().joystickAwaited[n] = false;
}

bool KControls::isJoyLeft(int n) {
    platform::JoystickPosition p;
    // The position counts only when the read succeeded. Both limits are tight: 10 is left and 11
    // is not; for isJoyRight(), 65501 is right and 65500 is not.
    return joystickPosition(n, p) && p.x <= kAxisLow;
}

bool KControls::isJoyRight(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.x > kAxisHigh;
}

bool KControls::isJoyUp(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.y <= kAxisLow;
}

bool KControls::isJoyDown(int n) {
    platform::JoystickPosition p;
    return joystickPosition(n, p) && p.y > kAxisHigh;
}

bool KControls::isJoyButtonDown(int n, std::uint32_t mask) {
    // One matching bit is enough: mask 5 answers for button 1 or button 3.
    platform::JoystickPosition p;
    return joystickPosition(n, p) && (p.buttons & mask) != 0;
}

void KControls::setTape(InputTape* tape) {
    auto& c = controls();
    // What was read since the last moment ended is the last moment of the old tape.
    if (c.tape && c.frameTaken) c.tape->momentEnded(c.taken, false);
    c.tape = tape;
    c.frameTaken = false;
}

void KControls::endMoment(bool atFlip) {
    auto& c = controls();
    if (!c.tape) return;
    momentFrame(); // a moment that read nothing still takes its frame, to keep the count
    c.frameTaken = false;
    c.tape->momentEnded(c.taken, atFlip);
}

bool KControls::isPlayingBack() {
    return controls().tape && controls().tape->playsBack();
}

InputFrame KControls::readDevices() {
    // Each key index's key and its twin, then either Alt.
    std::array<platform::KeyCode, 2 * kKeyCount + 2> codes{};
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        // Key index i takes entries 2i and 2i + 1, so 93 keys fill 0 to 185 and the two Alts take
        // 186 and 187.
        codes[2 * i] = kKeyTable[i].code;
        codes[2 * i + 1] = twinKey(kKeyTable[i].code);
    }
    codes[2 * kKeyCount] = keycodes::kLeftAlt;
    codes[2 * kKeyCount + 1] = twinKey(keycodes::kLeftAlt);
    std::array<bool, codes.size()> held{};
    // One call asks for all the codes, and the answers come back in the same order as the codes.
    platform::keysHeld(codes.data(), static_cast<int>(codes.size()), held.data());
    const bool alt = held[2 * kKeyCount] || held[2 * kKeyCount + 1];
    InputFrame frame;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const bool down = held[2 * i] || held[2 * i + 1];
        frame.setKey(static_cast<int>(i), down && !(i == kEnterIndex && alt));
    }
    int x = 0, y = 0;
    platform::mousePosition(x, y);
    frame.mouseX = static_cast<std::int16_t>(x);
    frame.mouseY = static_cast<std::int16_t>(y);
    frame.mouseButton = platform::leftMouseButtonHeld();
    platform::JoystickPosition p;
    // Without a pad the axes stay 0, which would pass for left and up; joystickPosition() returns
    // this flag so that they are not used.
    frame.joystick = liveJoystickPosition(0, p);
    if (frame.joystick) {
        frame.joystickX = static_cast<std::uint16_t>(p.x);
        frame.joystickY = static_cast<std::uint16_t>(p.y);
        frame.joystickButtons = p.buttons;
    }
    return frame;
}
