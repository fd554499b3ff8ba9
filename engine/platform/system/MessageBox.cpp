#include "engine/platform/system/MessageBox.h"

#include "engine/platform/TestSeams.h"

#include <SDL.h>
#include <cstdio>

namespace platform {

void showMessageBox(const char* caption, const char* text) {
    if (const auto& sink = seams::messageBoxSink()) return sink(caption, text);
    // Owned by whichever window has the keyboard, as a modal box should be.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text,
                                 SDL_GetKeyboardFocus()) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption, text); // no display to show it on
    }
}

} // namespace platform
