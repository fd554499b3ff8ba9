// SDL's virtual joystick behind the test seams, so that tests drive the real joystick path.
#include "engine/platform/TestSeams.h"

#include <SDL.h>

namespace platform::seams {
namespace {

constexpr int kAxes = 2;
constexpr int kButtons = 4;

struct VirtualJoystick {
    int index = -1;
    SDL_Joystick* handle = nullptr; // kept open so that its state can be set
};

VirtualJoystick& virtualJoystick() {
    static VirtualJoystick instance;
    return instance;
}

int attach(const SDL_VirtualJoystickDesc& desc) {
    // One device exists at a time: while it is attached, its index comes back whatever desc asks
    // for, so detach before changing from joystick to gamepad.
    auto& v = virtualJoystick();
    if (v.index >= 0) return v.index;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
    v.index = SDL_JoystickAttachVirtualEx(&desc);
    // The index stays negative after a failure, so the next call tries again.
    if (v.index < 0) return -1;
    v.handle = SDL_JoystickOpen(v.index);
    return v.index;
}

} // namespace

int attachVirtualJoystick() {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN; // no mapping: read as the device reports itself
    desc.naxes = kAxes;
    desc.nbuttons = kButtons;
    return attach(desc);
}

int attachVirtualGamepad() {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // The controller type lets SDL treat the device as a game controller, with an axis and a
    // button for each entry of its enums.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    return attach(desc);
}

// SDL holds the values back until its next joystick update, so a reader sees them only after
// SDL_JoystickUpdate or an event pump. Without an open device nothing happens.
void setVirtualJoystickAxes(std::int16_t x, std::int16_t y) {
    auto& v = virtualJoystick();
    if (!v.handle) return;
    SDL_JoystickSetVirtualAxis(v.handle, 0, x);
    SDL_JoystickSetVirtualAxis(v.handle, 1, y);
}

void setVirtualJoystickButton(int button, bool held) {
    auto& v = virtualJoystick();
    if (v.handle) SDL_JoystickSetVirtualButton(v.handle, button, held ? 1 : 0);
}

void detachVirtualJoystick() {
    auto& v = virtualJoystick();
    // The handle is closed before its device goes. The reset below brings the index back to -1,
    // which lets attach make a new device.
    if (v.handle) SDL_JoystickClose(v.handle);
    if (v.index >= 0) SDL_JoystickDetachVirtual(v.index);
    v = {};
}

} // namespace platform::seams
