// Joysticks for the game. A device SDL knows a game-controller mapping for (the common pads,
// or one given in SDL_GAMECONTROLLERCONFIG) is read through that mapping, so that its stick
// or d-pad steers and its face buttons come in a fixed order whatever the maker numbered
// them; any other device is read as it reports itself. A pad pulled out is found again when
// it comes back.
#include "engine/platform/TestSeams.h"
#include "engine/platform/input/Input.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <iterator>

namespace platform {
namespace {

constexpr int kJoystickCount = 256;

struct Device {
    SDL_GameController* controller = nullptr; // null when there is no mapping for it
    SDL_Joystick* joystick = nullptr;         // the device, also when it is a controller
};

std::array<Device, kJoystickCount>& devices() {
    static std::array<Device, kJoystickCount> instance;
    return instance;
}

bool validJoystick(int n) {
    return n >= 0 && n < kJoystickCount;
}

// Button 1 (bit 0) and 2 fire and confirm, 3 and 4 raise the shield.
constexpr SDL_GameControllerButton kButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

std::uint32_t scaledAxis(Sint16 value) {
    return static_cast<std::uint32_t>(value + 32768);
}

// The d-pad drives the stick to its ends, where the game counts it.
std::uint32_t controllerAxis(SDL_GameController* pad, SDL_GameControllerAxis axis,
                             SDL_GameControllerButton low, SDL_GameControllerButton high) {
    if (SDL_GameControllerGetButton(pad, low)) return 0;
    if (SDL_GameControllerGetButton(pad, high)) return 65535;
    return scaledAxis(SDL_GameControllerGetAxis(pad, axis));
}

JoystickPosition readController(SDL_GameController* pad) {
    JoystickPosition position;
    position.x = controllerAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    position.y = controllerAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    for (std::size_t b = 0; b < std::size(kButtonOrder); ++b) {
        if (SDL_GameControllerGetButton(pad, kButtonOrder[b])) position.buttons |= 1u << b;
    }
    return position;
}

JoystickPosition readRawJoystick(SDL_Joystick* joystick) {
    JoystickPosition position;
    position.x = scaledAxis(SDL_JoystickGetAxis(joystick, 0));
    position.y = scaledAxis(SDL_JoystickGetAxis(joystick, 1));
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
    for (int b = 0; b < buttons; ++b) {
        if (SDL_JoystickGetButton(joystick, b)) position.buttons |= 1u << b;
    }
    return position;
}

bool openDevice(int n) {
    Device& device = devices()[n];
    if (SDL_IsGameController(n)) {
        device.controller = SDL_GameControllerOpen(n);
        device.joystick =
            device.controller ? SDL_GameControllerGetJoystick(device.controller) : nullptr;
    } else {
        device.joystick = SDL_JoystickOpen(n);
    }
    return device.joystick != nullptr;
}

} // namespace

bool openJoystick(int n) {
    if (!validJoystick(n)) return false;
    if (const auto& source = seams::inputSource()) return n == 0 && source().joystickPresent;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return false;
    }
    closeJoystick(n);
    return openDevice(n);
}

void closeJoystick(int n) {
    if (!validJoystick(n)) return;
    Device& device = devices()[n];
    if (device.controller) {
        SDL_GameControllerClose(device.controller);
    } else if (device.joystick) {
        SDL_JoystickClose(device.joystick);
    }
    device = {};
}

bool readJoystick(int n, JoystickPosition& position) {
    position = {};
    if (!validJoystick(n)) return false;
    if (const auto& source = seams::inputSource()) {
        const auto& input = source();
        if (n != 0 || !input.joystickPresent) return false;
        position = {input.joystickX, input.joystickY, input.joystickButtons};
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    SDL_GameControllerUpdate(); // their events are off, so nothing else refreshes them
    Device& device = devices()[n];
    if (device.joystick && !SDL_JoystickGetAttached(device.joystick)) closeJoystick(n);
    if (!device.joystick && !openDevice(n)) return false;
    position =
        device.controller ? readController(device.controller) : readRawJoystick(device.joystick);
    return true;
}

} // namespace platform
