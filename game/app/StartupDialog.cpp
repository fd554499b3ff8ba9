#include "game/app/StartupDialog.h"

#include "engine/graphics/GlyphTables.h"
#include "engine/graphics/PictureDecoding.h"
#include "engine/platform/dialog/DialogWindow.h"
#include "engine/platform/system/Process.h"
#include "engine/platform/video/Window.h"
#include "engine/system/Documents.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* kCaption = "Welcome to Oru-Vek !";
constexpr const char* kPictureFile = "data\\gfx\\startup.bmp";
constexpr const char* kFontFile = "data\\gfx\\trebuchet.tga";
constexpr const char* kHelpPage = "data\\help\\index.html";

// The dialog is laid out in dialog units of its 8-point design font: 4 to a character's width
// (6 pixels) and 8 to its height (13 pixels).
constexpr int unitsToX(int units) {
    // Multiplies before dividing so that only the final result is truncated: 250 units give 375
    // pixels, and 15 units give 22.
    return units * 6 / 4;
}
constexpr int unitsToY(int units) {
    return units * 13 / 8;
}
constexpr platform::DialogRect unitRect(int x, int y, int width, int height) {
    return {unitsToX(x), unitsToY(y), unitsToX(width), unitsToY(height)};
}

constexpr int kWidthUnits = 250;
constexpr int kHeightUnits = 150;
// Only the corner is in dialog units, landing at pixel (15, 16). The size is already in pixels.
constexpr platform::DialogRect kPictureArea = {unitsToX(10), unitsToY(10), 131, 120};
constexpr platform::DialogRect kFullScreenBox = unitRect(120, 84, 100, 15);
constexpr platform::DialogRect kGamepadBox = unitRect(120, 97, 100, 15);
constexpr platform::DialogRect kPlayButton = unitRect(180, 115, 50, 16);
constexpr platform::DialogRect kQuitButton = unitRect(120, 115, 50, 16);
constexpr platform::DialogRect kHelpButton = unitRect(5, 115, 50, 16);

// The values are positions in dialog.buttons, so both orders must change together; runDialog's
// result is compared with play.
enum Button : std::size_t { play, quit, help };
// Positions in dialog.checkBoxes, used to read the ticks back after the dialog.
enum CheckBox : std::size_t { fullScreen, gamepad };

platform::DialogImage decodeDataPicture(const char* name, platform::ImageType type) {
    platform::DecodedImage decoded;
    // A picture that cannot be decoded becomes an empty image, and the dialog is still described
    // and run.
    if (!decodePicture(makePath(name), type, decoded)) return {};
    return {decoded.width, decoded.height, std::move(decoded.rgba)};
}

platform::DialogFont gameFont() {
    platform::DialogFont font;
    font.image = decodeDataPicture(kFontFile, platform::ImageType::targa);
    for (const KGlyph* glyph = kGameFontGlyphs; glyph->character != 0; ++glyph) {
        font.glyphs.push_back(
            {glyph->character, glyph->x1, glyph->y1, glyph->x2, glyph->y2, glyph->advance});
        if (glyph->character == 'A') font.height = glyph->y2 - glyph->y1 + 1;
    }
    // The game's space is set wide for its titles; between the labels' words it reads as a
    // double gap, so the dialog spaces its words by about a third of the letters' height.
    for (platform::DialogGlyph& glyph : font.glyphs) {
        if (glyph.character == ' ') glyph.advance = std::max(font.height * 2 / 5, 1);
    }
    return font;
}

platform::DialogDescription describeDialog(const StartupSettings& settings) {
    platform::DialogDescription dialog;
    dialog.caption = kCaption;
    dialog.width = unitsToX(kWidthUnits);
    dialog.height = unitsToY(kHeightUnits);
    dialog.picture = decodeDataPicture(kPictureFile, platform::ImageType::bitmap);
    dialog.pictureArea = kPictureArea;
    dialog.font = gameFont();
    // Above the check boxes, clear of the picture.
    dialog.note = "Return plays, Escape quits";
    dialog.noteX = unitsToX(120);
    dialog.noteY = unitsToY(70);
    dialog.checkBoxes = {{"Play Full Screen", kFullScreenBox, settings.windowed == 0},
                         {"Use gamepad", kGamepadBox, settings.gamepad == 1}};
    dialog.buttons = {
        {"Play", kPlayButton, true}, {"Quit", kQuitButton, true}, {"Help", kHelpButton, false}};
    dialog.defaultButton = play;
    dialog.cancelButton = quit;
    return dialog;
}

} // namespace

void openHelp() {
    openDocument(makePath(kHelpPage), true);
}

bool runStartupDialog() {
    StartupSettings& settings = theApp.settings;
    readSettingsFiles(settings);
    platform::DialogDescription dialog = describeDialog(settings);
    // The video system stays up for the game window: taking it down would unload the
    // system's display libraries only for them to be loaded again.
    const auto help = [](std::size_t) { openHelp(); };
    // If the video system does not start, the dialog is skipped and the result is the same as
    // Quit.
    const bool chosePlay = platform::startVideo() &&
                           platform::runDialog(dialog, help, platform::quitSignalled) == play;
    if (chosePlay) {
        settings.windowed = dialog.checkBoxes[fullScreen].checked ? 0 : 1;
        settings.gamepad = dialog.checkBoxes[gamepad].checked ? 1 : 0;
    }
    // Written after Quit too, but then with the values as they were read, because the ticks are
    // copied only for Play.
    writeSettingsFiles(settings);
    return chosePlay;
}
