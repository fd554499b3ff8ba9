#include "engine/platform/input/Input.h"

#include "engine/platform/TestSeams.h"

#include <SDL.h>
#include <algorithm>
#include <initializer_list>

namespace platform {
namespace {

struct InputState {
    Uint32 windowId = 0;
    PointMapping mapping;
};

InputState& state() {
    static InputState instance;
    return instance;
}

seams::ScriptedInput* scripted() {
    const auto& source = seams::inputSource();
    return source ? &source() : nullptr;
}

SDL_Window* boundWindow() {
    return state().windowId ? SDL_GetWindowFromID(state().windowId) : nullptr;
}

} // namespace

void bindInput(PointMapping mapping) {
    state().mapping = mapping;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    state().windowId = window ? SDL_GetWindowID(window) : 0;
    // The devices are polled; their events would only pile up behind the one-event pump. Key
    // presses still reach the window's filter, which looks for Alt+Enter and drops them.
    for (const Uint32 type :
         {SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_JOYAXISMOTION,
          SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP}) {
        SDL_EventState(type, SDL_IGNORE);
    }
}

bool keyHeld(KeyCode key) {
    if (const auto* input = scripted()) {
        return std::find(input->keysHeld.begin(), input->keysHeld.end(), key) !=
               input->keysHeld.end();
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) || key >= SDL_NUM_SCANCODES) return false;
    // Brings SDL's key state up to date; the window events stay queued for the display.
    SDL_PumpEvents();
    return SDL_GetKeyboardState(nullptr)[key] != 0;
}

void keysHeld(const KeyCode* keys, int count, bool* held) {
    const Uint8* state = nullptr;
    if (!scripted() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_PumpEvents();
        state = SDL_GetKeyboardState(nullptr);
    }
    for (int i = 0; i < count; ++i) {
        if (scripted()) {
            held[i] = keyHeld(keys[i]);
        } else {
            held[i] = state && keys[i] < SDL_NUM_SCANCODES && state[keys[i]] != 0;
        }
    }
}

void mousePosition(int& x, int& y) {
    if (const auto* input = scripted()) {
        x = input->mouseX;
        y = input->mouseY;
        return;
    }
    x = y = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = boundWindow();
    // Over the window the window's own state is exact; SDL's global position on X11 is a
    // cache that only some servers refresh on motion. Outside, only the global one follows.
    SDL_PumpEvents();
    if (window && SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&x, &y);
    } else {
        SDL_GetGlobalMouseState(&x, &y);
        if (window) {
            int left = 0, top = 0;
            SDL_GetWindowPosition(window, &left, &top);
            x -= left;
            y -= top;
        }
    }
    if (state().mapping.toFrame) state().mapping.toFrame(x, y);
}

void warpMouse(int x, int y) {
    if (auto* input = scripted()) {
        input->mouseX = x;
        input->mouseY = y;
        return;
    }
    SDL_Window* window = boundWindow();
    if (!window) return;
    if (state().mapping.toWindow) state().mapping.toWindow(x, y);
    SDL_WarpMouseInWindow(window, x, y);
}

bool leftMouseButtonHeld() {
    if (const auto* input = scripted()) return input->mouseButton;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}

void showPointer(bool visible) {
    if (auto* input = scripted()) {
        input->pointerVisible = visible;
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool pointerVisible() {
    if (const auto* input = scripted()) return input->pointerVisible;
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

} // namespace platform
