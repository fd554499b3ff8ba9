#include "game/app/KeysLine.h"

#include "engine/graphics/KGraphic.h"
#include "game/app/AppState.h"

#include <string>
#include <vector>

namespace {

// The font's own space is set wide for the level titles; between the words of a line of keys
// it reads as a double gap.
constexpr int kWordGap = 4;

std::vector<std::string> wordsOf(const char* text) {
    std::vector<std::string> words(1);
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != ' ') {
            words.back() += *c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

struct Shade {
    float r, g, b, a;
};

// The words centred on the screen at y, kWordGap apart; the font sets white after each.
void drawWords(KBitmapFont& font, const std::vector<std::string>& words, Shade shade, int dx,
               int y) {
    int width = 0;
    for (const std::string& word : words) width += font.getTextWidth(word.c_str(), 0) + kWordGap;
    int x = (800 - width + kWordGap) / 2 + dx;
    for (const std::string& word : words) {
        KGraphic::setColor(shade.r, shade.g, shade.b, shade.a);
        font.drawText(word.c_str(), x, y, 0);
        x += font.getTextWidth(word.c_str(), 0) + kWordGap;
    }
}

} // namespace

void drawKeysLine(const char* text, KeysLineGround ground, int y) {
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    const std::vector<std::string> words = wordsOf(text);
    KGraphic::resetView();
    if (ground == KeysLineGround::light) {
        // #595959 on white: 7:1.
        drawWords(*font, words, {0.35f, 0.35f, 0.35f, 1}, 0, y);
    } else {
        drawWords(*font, words, {0, 0, 0, 0.7f}, 1, y + 1);
        drawWords(*font, words, {0.86f, 0.86f, 0.82f, 1}, 0, y);
    }
    KGraphic::setColor(1, 1, 1, 1);
}
