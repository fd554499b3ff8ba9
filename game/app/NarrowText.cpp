#include "game/app/NarrowText.h"

#include "engine/graphics/KBitmapFont.h"
#include "engine/graphics/KGraphic.h"

#include <algorithm>
#include <string>

namespace {

// Calls word(text, x) for each run of the text between spaces, x its pen offset from the
// text's start; returns the whole text's advance.
template <typename Word>
int forEachWord(const KBitmapFont& font, const char* text, int spacing, Word word) {
    int x = 0;
    std::string run;
    const auto endRun = [&] {
        if (run.empty()) return;
        word(run.c_str(), x);
        x += std::max(font.getTextWidth(run.c_str(), spacing), 0);
        run.clear();
    };
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != ' ') {
            run += *c;
            continue;
        }
        endRun();
        x += kNarrowSpace;
    }
    endRun();
    return x;
}

} // namespace

int narrowTextWidth(const KBitmapFont& font, const char* text, int spacing) {
    return forEachWord(font, text, spacing, [](const char*, int) {});
}

void drawNarrowText(KBitmapFont& font, const char* text, int x, int y, int spacing,
                    TextShade shade) {
    forEachWord(font, text, spacing, [&](const char* word, int at) {
        // The font sets white after each text it draws.
        KGraphic::setColor(shade.r, shade.g, shade.b, shade.a);
        font.drawText(word, x + at, y, spacing);
    });
    KGraphic::setColor(1, 1, 1, 1);
}
