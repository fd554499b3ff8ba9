#pragma once
// Lets tests drive the dialog window without a person. The shipped game never sets it.
#include "engine/platform/dialog/DialogWindow.h"

#include <functional>

namespace platform::seams {

struct DialogInput {
    enum class Kind {
        none,
        click,
        returnKey,
        escapeKey,
        tabKey,
        backTabKey,
        spaceKey,
        close,
        key,       // x: a key's USB usage, as a key press arrives from the keyboard
        padButton, // x: a game-controller button (A = 0 ... d-pad right = 14), as a pad's
    };
    Kind kind = Kind::none;
    int x = 0; // client pixels, for clicks
    int y = 0;
};

// When set, the dialog still opens its window but takes one input per turn from the script,
// which sees the dialog as it stands (check box states included), instead of the devices.
void setDialogScript(std::function<DialogInput(const DialogDescription&)> script);
const std::function<DialogInput(const DialogDescription&)>& dialogScript();

} // namespace platform::seams
