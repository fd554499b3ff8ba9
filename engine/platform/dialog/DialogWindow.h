#pragma once
// A small modal window of our own for the moments before the game window exists: a picture,
// check boxes and push buttons, with text drawn from a bitmap font's glyphs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct DialogImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top first; empty draws nothing
};

// A glyph's rectangle in the font image, both corners included, and the pen advance.
struct DialogGlyph {
    char character = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int advance = 0;
};

struct DialogFont {
    DialogImage image; // white glyphs on transparent, tinted when drawn
    std::vector<DialogGlyph> glyphs;
    int height = 0; // line height used to centre labels
};

struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct DialogCheckBox {
    std::string label;
    DialogRect area; // the box and its label
    bool checked = false;
};

struct DialogButton {
    std::string label;
    DialogRect area;
    bool closes = true; // false: the dialog stays open after its action
};

struct DialogDescription {
    std::string caption;
    int width = 0; // client size in pixels
    int height = 0;
    DialogImage picture;
    DialogRect pictureArea;
    DialogFont font;
    // A line of soft text, such as the keys the dialog takes; none when empty.
    std::string note;
    int noteX = 0;
    int noteY = 0;
    std::vector<DialogCheckBox> checkBoxes;
    std::vector<DialogButton> buttons;
    std::size_t defaultButton = 0; // chosen by Return
    std::size_t cancelButton = 0;  // chosen by Escape, by closing and by a quit request
};

// Shows the dialog centred on the screen, on SDL's video system once it is up
// (platform::startVideo), and returns the index of the button that closed it. Buttons that
// do not close call onAction with their index. The dialog ends as cancelled once
// quitRequested answers true. The check boxes are left as the player set them.
std::size_t runDialog(DialogDescription& dialog, const std::function<void(std::size_t)>& onAction,
                      const std::function<bool()>& quitRequested);

} // namespace platform
