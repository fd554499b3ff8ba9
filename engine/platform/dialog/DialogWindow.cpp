/*
 * Runs a modal dialog on its own SDL window and software renderer until a button, a key, a pad or
 * a quit request settles the answer. runDialog makes a Dialog, whose open sets up the window,
 * textures and pads; run then alternates between drawing everything afresh and taking input.
 * Keyboard, pad and scripted input are reduced to a few key kinds that end in choose, moveFocus or
 * activateFocus, while the mouse goes through press and release. The loop ends once result_ is
 * filled, and check box changes go straight into the caller's description.
 */
#include "engine/platform/dialog/DialogWindow.h"

#include "engine/platform/dialog/DialogSeams.h"

#include <SDL.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace seams {
namespace {

// A function-local static is built on first use, so a script can be set from another file's static
// initialisation without depending on the order of construction.
std::function<DialogInput(const DialogDescription&)>& scriptSlot() {
    static std::function<DialogInput(const DialogDescription&)> script;
    return script;
}

} // namespace

// Passing an empty function takes the script away again, since run tests the stored function for
// emptiness before using it.
void setDialogScript(std::function<DialogInput(const DialogDescription&)> script) {
    scriptSlot() = std::move(script);
}
const std::function<DialogInput(const DialogDescription&)>& dialogScript() {
    return scriptSlot();
}

} // namespace seams

namespace {

constexpr SDL_Color kFace = {212, 208, 200, 255};
constexpr SDL_Color kLight = {255, 255, 255, 255};
constexpr SDL_Color kShadow = {128, 128, 128, 255};
constexpr SDL_Color kDark = {0, 0, 0, 255};
constexpr SDL_Color kNote = {84, 84, 84, 255}; // soft, yet over 4:1 on the face
constexpr int kBoxSide = 13;
// Longest wait for an event, in milliseconds. An idle dialog therefore redraws and asks about
// quitting roughly 20 times a second.
constexpr int kWaitMs = 50;

// Returns null for an image with no area or too few bytes, and callers draw without it. A 2 x 2
// image needs 2 * 2 * 4 = 16 bytes; the cast makes that product a std::size_t, so it does not
// overflow an int.
SDL_Texture* makeTexture(SDL_Renderer* renderer, const DialogImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return nullptr;
    }
    // The surface borrows the image's pixels instead of copying them, hence the const_cast; they
    // are only read here. The texture gets its own copy, so the surface can go at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Owns the SDL objects and the state of one showing. The destructor undoes whatever part of open
// succeeded, so it also serves after a failed open.
class Dialog {
public:
    // The description and both callbacks are held by reference and must outlive the dialog. Either
    // callback may be empty; it is tested before each call.
    Dialog(DialogDescription& description, const std::function<void(std::size_t)>& onAction,
           const std::function<bool()>& quitRequested)
        : d_(description), onAction_(onAction), quitRequested_(quitRequested) {}
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    bool open();
    std::size_t run();

private:
    void draw();
    void drawText(const std::string& text, int x, int y);
    int textWidth(const std::string& text) const;
    const DialogGlyph* findGlyph(char c) const;
    void fill(const SDL_Rect& rect, SDL_Color colour);
    void frame(const SDL_Rect& rect, SDL_Color topLeft, SDL_Color bottomRight);
    void drawCheckBox(std::size_t index);
    void drawButton(std::size_t index);
    void drawFocus(const SDL_Rect& rect);

    void press(int x, int y);
    void release(int x, int y);
    void choose(std::size_t button);
    void moveFocus(bool forward);
    void activateFocus();
    void onKey(seams::DialogInput::Kind key);
    void onKeyPress(SDL_Scancode key, bool shift);
    void onPadButton(int button);
    void openPads();
    void handle(const seams::DialogInput& input);
    void handle(const SDL_Event& event);

    DialogDescription& d_;
    const std::function<void(std::size_t)>& onAction_;
    const std::function<bool()>& quitRequested_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    SDL_Texture* font_ = nullptr;
    bool padsStarted_ = false;
    // Pads held open by the dialog, since SDL sends button events only for opened controllers.
    // They are closed in openPads and in the destructor.
    std::vector<SDL_GameController*> pads_;
    // The game polls its devices and ignores their events; a pad's reach the dialog through
    // the joystick events, so they are taken while it is open.
    static constexpr Uint32 kPadEvents[] = {SDL_JOYAXISMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN,
                                            SDL_JOYBUTTONUP};
    // The event states found by open, index for index with kPadEvents; meaningful only when
    // padsStarted_ is true.
    Uint8 padEventStates_[std::size(kPadEvents)] = {};
    // A window manager may not give the dialog the focus; the pad works all the same.
    bool backgroundPadsSet_ = false;
    // The hint's value before open changed it. Empty means it had none, and the destructor then
    // resets the hint instead of writing a value back.
    std::optional<std::string> backgroundPadsBefore_;
    // The control the mouse button went down on, kept until it goes up. At rest both this and
    // pressedBox_ are empty.
    std::optional<std::size_t> pressedButton_;
    std::optional<std::size_t> pressedBox_;
    // Index of the button that answers the dialog; filling it ends the loop in run.
    std::optional<std::size_t> result_;
    // Tab order: the check boxes, then the buttons.
    std::size_t focus_ = 0;
};

// Pads are closed before their subsystem is quit, and textures go before the renderer that made
// them, which goes before its window.
Dialog::~Dialog() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (padsStarted_) {
        for (std::size_t i = 0; i < std::size(kPadEvents); ++i) {
            // Puts back the state each event type had before, so a type that was ignored is
            // ignored again afterwards.
            SDL_EventState(kPadEvents[i], padEventStates_[i]);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (backgroundPadsBefore_) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, backgroundPadsBefore_->c_str());
    } else if (backgroundPadsSet_) {
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    if (font_) SDL_DestroyTexture(font_);
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// False means there is no window or no renderer. Missing textures or pads do not fail it: the
// dialog then runs without a picture, glyphs or pad input.
bool Dialog::open() {
    window_ = SDL_CreateWindow(d_.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               d_.width, d_.height, SDL_WINDOW_SHOWN);
    if (!window_) return false;
    // A few rectangles and glyphs need no graphics driver.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    picture_ = makeTexture(renderer_, d_.picture);
    font_ = makeTexture(renderer_, d_.font.image);
    // The colour modulation multiplies the white glyphs down to black. Labels rely on this being
    // the resting colour, which draw restores after the note.
    if (font_) SDL_SetTextureColorMod(font_, 0, 0, 0);
    SDL_RaiseWindow(window_);
    // A player with only a pad can leave the dialog too; the game opens its own pad later.
    if (const char* hint = SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS)) {
        // Copied into a string because setting the hint below can free the text that SDL returned.
        backgroundPadsBefore_ = hint;
    }
    backgroundPadsSet_ = SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (padsStarted_) {
        for (std::size_t i = 0; i < std::size(kPadEvents); ++i) {
            // SDL_EventState returns the previous state while setting the new one, so saving and
            // enabling are one step.
            padEventStates_[i] = SDL_EventState(kPadEvents[i], SDL_ENABLE);
        }
        openPads();
    }
    return true;
}

// Starts again from nothing whenever a pad comes or goes, because device indices shift as the list
// changes. Joysticks without a controller mapping are passed over.
void Dialog::openPads() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
    }
}

const DialogGlyph* Dialog::findGlyph(char c) const {
    for (const DialogGlyph& glyph : d_.font.glyphs) {
        if (glyph.character == c) return &glyph;
    }
    return nullptr;
}

// Must advance exactly as drawText does, or centred labels and focus frames drift from the text. A
// character with no glyph counts as half the line height, such as 6 pixels for a height of 12.
int Dialog::textWidth(const std::string& text) const {
    int width = 0;
    for (char c : text) {
        const DialogGlyph* glyph = findGlyph(c);
        width += glyph ? glyph->advance : d_.font.height / 2;
    }
    return width;
}

void Dialog::drawText(const std::string& text, int x, int y) {
    for (char c : text) {
        const DialogGlyph* glyph = findGlyph(c);
        if (!glyph) {
            x += d_.font.height / 2;
            continue;
        }
        if (font_ && c != ' ') {
            // Both corners belong to the glyph, hence the + 1: x1 = 10 and x2 = 14 make a width of
            // 5. The glyph is copied unscaled with its top at y.
            const SDL_Rect source = {glyph->x1, glyph->y1, glyph->x2 - glyph->x1 + 1,
                                     glyph->y2 - glyph->y1 + 1};
            const SDL_Rect target = {x, y, source.w, source.h};
            SDL_RenderCopy(renderer_, font_, &source, &target);
        }
        x += glyph->advance;
    }
}

void Dialog::fill(const SDL_Rect& rect, SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer_, &rect);
}

// Draws a one-pixel bevel inside the rectangle; with x = 10 and w = 13 the right edge is at 22.
// The second colour is drawn last, so it takes the top-right and bottom-left corners.
void Dialog::frame(const SDL_Rect& rect, SDL_Color topLeft, SDL_Color bottomRight) {
    const int right = rect.x + rect.w - 1;
    const int bottom = rect.y + rect.h - 1;
    SDL_SetRenderDrawColor(renderer_, topLeft.r, topLeft.g, topLeft.b, 255);
    SDL_RenderDrawLine(renderer_, rect.x, rect.y, right, rect.y);
    SDL_RenderDrawLine(renderer_, rect.x, rect.y, rect.x, bottom);
    SDL_SetRenderDrawColor(renderer_, bottomRight.r, bottomRight.g, bottomRight.b, 255);
    SDL_RenderDrawLine(renderer_, rect.x, bottom, right, bottom);
    SDL_RenderDrawLine(renderer_, right, rect.y, right, bottom);
}

// Sets every second pixel along each edge, which gives a dotted frame.
void Dialog::drawFocus(const SDL_Rect& rect) {
    SDL_SetRenderDrawColor(renderer_, kDark.r, kDark.g, kDark.b, 255);
    for (int x = rect.x; x < rect.x + rect.w; x += 2) {
        SDL_RenderDrawPoint(renderer_, x, rect.y);
        SDL_RenderDrawPoint(renderer_, x, rect.y + rect.h - 1);
    }
    for (int y = rect.y; y < rect.y + rect.h; y += 2) {
        SDL_RenderDrawPoint(renderer_, rect.x, y);
        SDL_RenderDrawPoint(renderer_, rect.x + rect.w - 1, y);
    }
}

void Dialog::drawCheckBox(std::size_t index) {
    const DialogCheckBox& box = d_.checkBoxes[index];
    // Centres the square vertically in the area: a height of 21 puts it (21 - 13) / 2 = 4 pixels
    // down.
    const SDL_Rect square = {box.area.x, box.area.y + (box.area.height - kBoxSide) / 2, kBoxSide,
                             kBoxSide};
    fill(square, kLight);
    frame(square, kShadow, kLight);
    if (box.checked) {
        SDL_SetRenderDrawColor(renderer_, kDark.r, kDark.g, kDark.b, 255);
        // Draws the tick twice, one pixel apart, to thicken it. Relative to the square, the first
        // pass runs from (3, 6) to (5, 8) and up to (10, 5).
        for (int i = 0; i < 2; ++i) {
            const int x = square.x + 3;
            const int y = square.y + 6 + i;
            SDL_RenderDrawLine(renderer_, x, y, x + 2, y + 2);
            SDL_RenderDrawLine(renderer_, x + 2, y + 2, x + 7, y - 3);
        }
    }
    const int textX = square.x + kBoxSide + 6;
    const int textY = box.area.y + (box.area.height - d_.font.height) / 2;
    drawText(box.label, textX, textY);
    if (focus_ == index) {
        drawFocus({textX - 2, textY - 2, textWidth(box.label) + 4, d_.font.height + 5});
    }
}

void Dialog::drawButton(std::size_t index) {
    const DialogButton& button = d_.buttons[index];
    const SDL_Rect rect = {button.area.x, button.area.y, button.area.width, button.area.height};
    // An empty optional equals no index, so no button is sunken at rest. The pressed one stays
    // sunken until release, even if the pointer leaves it.
    const bool sunken = pressedButton_ == index;
    fill(rect, kFace);
    // The default button wears a dark outline, so its bevel moves in by one pixel and only that
    // inner bevel flips when pressed.
    if (index == d_.defaultButton) {
        frame(rect, kDark, kDark);
        frame({rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2}, sunken ? kShadow : kLight,
              sunken ? kLight : kShadow);
    } else {
        frame(rect, sunken ? kShadow : kLight, sunken ? kLight : kDark);
    }
    const int shift = sunken ? 1 : 0;
    drawText(button.label, rect.x + (rect.w - textWidth(button.label)) / 2 + shift,
             rect.y + (rect.h - d_.font.height) / 2 + shift);
    // Buttons follow the check boxes in the focus numbering: with 2 boxes, button 1 has focus 3.
    if (focus_ == d_.checkBoxes.size() + index) {
        drawFocus({rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8});
    }
}

// Paints back to front, and the whole client area each time, so nothing has to track which parts
// changed.
void Dialog::draw() {
    fill({0, 0, d_.width, d_.height}, kFace);
    if (picture_) {
        const SDL_Rect target = {d_.pictureArea.x, d_.pictureArea.y, d_.pictureArea.width,
                                 d_.pictureArea.height};
        SDL_RenderCopy(renderer_, picture_, nullptr, &target);
    }
    if (!d_.note.empty()) {
        if (font_) SDL_SetTextureColorMod(font_, kNote.r, kNote.g, kNote.b);
        drawText(d_.note, d_.noteX, d_.noteY);
        if (font_) SDL_SetTextureColorMod(font_, 0, 0, 0);
    }
    for (std::size_t i = 0; i < d_.checkBoxes.size(); ++i) drawCheckBox(i);
    for (std::size_t i = 0; i < d_.buttons.size(); ++i) drawButton(i);
    SDL_RenderPresent(renderer_);
}

// Forgets any earlier press, then records the control under the point and gives it the focus. A
// press on bare background leaves the focus where it was.
void Dialog::press(int x, int y) {
    pressedButton_.reset();
    pressedBox_.reset();
    for (std::size_t i = 0; i < d_.buttons.size(); ++i) {
        if (d_.buttons[i].area.contains(x, y)) {
            pressedButton_ = i;
            focus_ = d_.checkBoxes.size() + i;
        }
    }
    for (std::size_t i = 0; i < d_.checkBoxes.size(); ++i) {
        if (d_.checkBoxes[i].area.contains(x, y)) {
            pressedBox_ = i;
            focus_ = i;
        }
    }
}

// A control acts when the button goes up over the control it went down on.
void Dialog::release(int x, int y) {
    if (pressedButton_ && d_.buttons[*pressedButton_].area.contains(x, y)) {
        choose(*pressedButton_);
    }
    if (pressedBox_ && d_.checkBoxes[*pressedBox_].area.contains(x, y)) {
        d_.checkBoxes[*pressedBox_].checked = !d_.checkBoxes[*pressedBox_].checked;
    }
    pressedButton_.reset();
    pressedBox_.reset();
}

// The index must be valid for d_.buttons; it is not checked here, so a description whose default
// button can be chosen needs defaultButton in range. A closing button sets result_ without calling
// onAction_.
void Dialog::choose(std::size_t button) {
    if (d_.buttons[button].closes) {
        result_ = button;
    } else if (onAction_) {
        onAction_(button);
    }
}

void Dialog::moveFocus(bool forward) {
    const std::size_t count = d_.checkBoxes.size() + d_.buttons.size();
    if (count == 0) return;
    // Stepping back adds count - 1 instead of subtracting 1, because the index is unsigned. With 4
    // controls, focus 0 goes back to (0 + 3) % 4 = 3, and focus 3 goes forward to 0.
    focus_ = (focus_ + (forward ? 1 : count - 1)) % count;
}

void Dialog::activateFocus() {
    if (focus_ < d_.checkBoxes.size()) {
        // Flips the box in the caller's description, so the change stays even if the dialog is
        // cancelled afterwards.
        d_.checkBoxes[focus_].checked = !d_.checkBoxes[focus_].checked;
    } else if (focus_ < d_.checkBoxes.size() + d_.buttons.size()) {
        choose(focus_ - d_.checkBoxes.size());
    }
}

// Return always answers for the default button; Space for the control with the focus.
void Dialog::onKey(seams::DialogInput::Kind key) {
    using Kind = seams::DialogInput::Kind;
    // Shared end point for the keyboard, the pad and the script. Kinds without a case here, such
    // as none, do nothing.
    switch (key) {
    case Kind::returnKey:
        choose(d_.defaultButton);
        break;
    case Kind::escapeKey:
    case Kind::close:
        result_ = d_.cancelButton;
        break;
    case Kind::tabKey:
        moveFocus(true);
        break;
    case Kind::backTabKey:
        moveFocus(false);
        break;
    case Kind::spaceKey:
        activateFocus();
        break;
    default:
        break;
    }
}

// The arrows move the focus as Tab does.
void Dialog::onKeyPress(SDL_Scancode key, bool shift) {
    using Kind = seams::DialogInput::Kind;
    switch (key) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        onKey(Kind::returnKey);
        break;
    case SDL_SCANCODE_ESCAPE:
        onKey(Kind::escapeKey);
        break;
    case SDL_SCANCODE_TAB:
        onKey(shift ? Kind::backTabKey : Kind::tabKey);
        break;
    case SDL_SCANCODE_SPACE:
        onKey(Kind::spaceKey);
        break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_RIGHT:
        onKey(Kind::tabKey);
        break;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_LEFT:
        onKey(Kind::backTabKey);
        break;
    default:
        break;
    }
}

// The d-pad moves the focus, A and B work the control that has it, as fire does in the game,
// Start plays and Back quits.
void Dialog::onPadButton(int button) {
    using Kind = seams::DialogInput::Kind;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        onKey(Kind::tabKey);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        onKey(Kind::backTabKey);
        break;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_B:
        onKey(Kind::spaceKey);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        onKey(Kind::returnKey);
        break;
    case SDL_CONTROLLER_BUTTON_BACK:
        onKey(Kind::escapeKey);
        break;
    default:
        break;
    }
}

void Dialog::handle(const seams::DialogInput& input) {
    using Kind = seams::DialogInput::Kind;
    switch (input.kind) {
    case Kind::click:
        // A scripted click goes down and up at one point, so it passes through the same hit tests
        // as the mouse and always lands on the control it pressed.
        press(input.x, input.y);
        release(input.x, input.y);
        break;
    case Kind::key:
        // SDL scancodes follow the USB usage numbers, so the cast is enough. Shift is always up on
        // this path; a script steps backwards with backTabKey or an arrow.
        onKeyPress(static_cast<SDL_Scancode>(input.x), false);
        break;
    case Kind::padButton:
        onPadButton(input.x);
        break;
    default:
        onKey(input.kind);
        break;
    }
}

void Dialog::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        result_ = d_.cancelButton;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) result_ = d_.cancelButton;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) press(event.button.x, event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) release(event.button.x, event.button.y);
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding Space does not keep flipping a box and holding Return
        // does not repeat an action.
        if (!event.key.repeat) {
            onKeyPress(event.key.keysym.scancode, (event.key.keysym.mod & KMOD_SHIFT) != 0);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        onPadButton(event.cbutton.button);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        openPads();
        break;
    default:
        break;
    }
}

// Call only after open has succeeded. Each turn draws first, so what the last input changed is on
// screen before the next is awaited.
std::size_t Dialog::run() {
    const auto& script = seams::dialogScript();
    while (!result_) {
        draw();
        // Asked once per turn, ahead of the input, so a quit request also ends a dialog that is
        // driven by a script.
        if (quitRequested_ && quitRequested_()) return d_.cancelButton;
        if (script) {
            // One input per turn, with no waiting and no reading of SDL's events. The script has
            // to give a closing input at some point, or quitRequested_ has to answer true, for the
            // loop to end.
            handle(script(d_));
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWaitMs)) {
            // Works through the queued events before redrawing, so a burst of mouse motion costs
            // one redraw. It stops at the first answer, leaving later events for runDialog to
            // discard.
            do handle(event);
            while (!result_ && SDL_PollEvent(&event));
        }
    }
    return *result_;
}

} // namespace

std::size_t runDialog(DialogDescription& dialog, const std::function<void(std::size_t)>& onAction,
                      const std::function<bool()>& quitRequested) {
    // Stands as the answer when the window cannot be opened, so a failure reads as a cancel.
    std::size_t result = dialog.cancelButton;
    {
        // The inner scope destroys the dialog before the flush below, so events queued by closing
        // its window and pads are discarded as well.
        Dialog window(dialog, onAction, quitRequested);
        if (window.open()) result = window.run();
    }
    // Nothing the player did here is meant for the game.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return result;
}

} // namespace platform
