#include "engine/platform/system/MessageBox.h"

#include "engine/platform/TestSeams.h"
#include "engine/platform/system/Process.h"

#include <SDL.h>
#include <cstdio>

namespace platform {

void showMessageBox(const char* caption, const char* text) {
    if (const auto& sink = seams::messageBoxSink()) return sink(caption, text);
    bool shown = false;
    awaitPerson([&] {
        // Owned by whichever window has the keyboard, as a modal box should be.
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text,
                                         SDL_GetKeyboardFocus()) == 0;
    });
    // No display to show it on, or the program is ending.
    if (!shown) std::fprintf(stderr, "%s: %s\n", caption, text);
}

} // namespace platform
