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

} // namespace

int attachVirtualJoystick() {
    auto& v = virtualJoystick();
    if (v.index >= 0) return v.index;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
    v.index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
    if (v.index < 0) return -1;
    v.handle = SDL_JoystickOpen(v.index);
    return v.index;
}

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
    if (v.handle) SDL_JoystickClose(v.handle);
    if (v.index >= 0) SDL_JoystickDetachVirtual(v.index);
    v = {};
}

} // namespace platform::seams
