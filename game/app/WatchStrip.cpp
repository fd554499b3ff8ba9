/*
 * Draws the watching strip and turns pointer positions back into commands and frames.
 * drawWatchStrip() lays down the ground, the bar, the buttons and last the pointer, so that the
 * pointer lies on top. watchClick() uses the same constants and buttonPlaces() as the drawing, so
 * what is seen and what is hit agree. After a seekPointer, frameAtBar() gives the frame, as the
 * inverse of barX(). No state is kept between calls.
 */
#include "game/app/WatchStrip.h"

#include "engine/graphics/KBitmapFont.h"
#include "engine/graphics/KGraphic.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Below the score read-out, clear of the energy bar at the foot of the screen.
constexpr int kStripTop = 18;
constexpr int kStripBottom = 64;
constexpr int kBarLeft = 90;
constexpr int kBarRight = 710;
constexpr int kBarTop = 26;
constexpr int kBarBottom = 34;
constexpr int kButtonsTop = 43;
constexpr int kButtonsBottom = 59;
constexpr int kButtonGap = 8;

struct Button {
    WatchCommand command;
    const char* label;
};

constexpr std::array kButtons{
    Button{WatchCommand::previousLevel, "<< LEVEL"},
    Button{WatchCommand::backTen, "-10 S"},
    Button{WatchCommand::pause, "PAUSE"},
    Button{WatchCommand::forwardTen, "+10 S"},
    Button{WatchCommand::nextLevel, "LEVEL >>"},
    Button{WatchCommand::slower, "SLOWER"},
    Button{WatchCommand::faster, "FASTER"},
    Button{WatchCommand::takeOver, "TAKE OVER"},
    Button{WatchCommand::back, "BACK"},
};

// Without a font the width is 0, and a negative width from the font counts as 0, so the places
// worked out from it never run backwards.
int textWidth(const char* text) {
    const KBitmapFont* font = theApp.gameFont.get();
    return font ? std::max(font->getTextWidth(text, 1), 0) : 0;
}

// Where each button lies, from the font's widths: left edges and widths.
struct ButtonPlace {
    int x = 0;
    int width = 0;
};

// Worked out afresh on each call from the fixed labels. The 12 pixels are 6 of margin on either
// side of the text, which drawButtons() starts at x + 6. With a label 50 wide, the first button
// covers 14 to 75 and the next begins at 84.
std::array<ButtonPlace, kButtons.size()> buttonPlaces() {
    std::array<ButtonPlace, kButtons.size()> places{};
    int x = 14;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        places[i] = {x, textWidth(kButtons[i].label) + 12};
        x += places[i].width + kButtonGap;
    }
    return places;
}

// Frame 500 of 1000 gives 90 + 620 * 500 / 1000 = 400. A frame past the end stays at the right
// edge, and an empty replay stays at the left one instead of dividing by zero. The product is
// 64-bit because 620 times the frame passes 32 bits at about 6.9 million frames.
int barX(std::uint32_t frame, std::uint32_t frames) {
    if (frames == 0) return kBarLeft;
    const auto span = static_cast<std::uint64_t>(kBarRight - kBarLeft);
    return kBarLeft + static_cast<int>(span * std::min(frame, frames) / frames);
}

void text(const char* s, int x, int y, float alpha = 1) {
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    KGraphic::setColor(1, 1, 0.94f, alpha);
    font->drawText(s, x, y, 1);
    // Back to plain white, so that the text's tint and alpha do not carry over to what is drawn
    // next.
    KGraphic::setColor(1, 1, 1, 1);
}

void drawBar(const WatchView& view) {
    const std::uint32_t frames = view.story.frames;
    KGraphic::drawRect(kBarLeft, kBarTop, kBarRight, kBarBottom, 0.3f, 0.3f, 0.34f, 1);
    KGraphic::drawRect(kBarLeft, kBarTop, static_cast<float>(barX(view.frame, frames)), kBarBottom,
                       0.95f, 0.8f, 0.3f, 1);
    for (const LevelFigures& level : view.story.levels) {
        // A level starting with the replay would only mark the bar's own left edge.
        if (level.firstFrame <= 1) continue;
        const auto x = static_cast<float>(barX(level.firstFrame, frames));
        KGraphic::drawRect(x, kBarTop - 3, x + 2, kBarBottom + 3, 1, 1, 1, 1);
    }
    // Deaths hang below the bar while level marks cross it, so the two can be told apart even at
    // the same x.
    for (const std::uint32_t death : view.story.deathFrames) {
        const auto x = static_cast<float>(barX(death, frames));
        KGraphic::drawRect(x - 2, kBarBottom + 1, x + 2, kBarBottom + 5, 1, 0.25f, 0.2f, 1);
    }
    char now[16], total[16];
    formatPlayTime(view.frame, now);
    formatPlayTime(frames, total);
    text(now, 14, kBarTop - 2);
    text(total, kBarRight + 12, kBarTop - 2);
}

void drawButtons(const WatchView& view, const InputFrame& devices) {
    const auto places = buttonPlaces();
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonPlace& place = places[i];
        const bool under = devices.mouseX >= place.x && devices.mouseX < place.x + place.width &&
                           devices.mouseY >= kButtonsTop && devices.mouseY < kButtonsBottom;
        const float shade = under ? 0.45f : 0.22f;
        KGraphic::drawRect(static_cast<float>(place.x), kButtonsTop,
                           static_cast<float>(place.x + place.width), kButtonsBottom, shade, shade,
                           shade + 0.04f, 0.9f);
        // Only the word changes: the place is still measured from "PAUSE", so the buttons after it
        // do not shift when the replay is paused.
        const bool paused = kButtons[i].command == WatchCommand::pause && view.paused;
        text(paused ? "PLAY" : kButtons[i].label, place.x + 6, kButtonsTop + 2);
    }
    char speed[24];
    if (view.paused) {
        std::snprintf(speed, sizeof speed, "PAUSED");
    } else if (view.speedPercent < 100) {
        // Whole-number division: 50 gives "x1/2" and 25 gives "x1/4", while 200 gives "x2" below.
        // The percentage must not be 0 unless the replay is paused, as it divides here.
        std::snprintf(speed, sizeof speed, "x1/%d", 100 / view.speedPercent);
    } else {
        std::snprintf(speed, sizeof speed, "x%d", view.speedPercent / 100);
    }
    text(speed, 800 - 14 - textWidth(speed), kButtonsTop + 2);
}

} // namespace

// A point outside the bar counts as its nearer end. With 1000 frames, x = 400 gives 310 * 1000 /
// 620 = 500 and x = 710 gives 1000. The result is at least 1, even at the left edge or with no
// frames.
std::uint32_t frameAtBar(int x, std::uint32_t frames) {
    const int clamped = std::clamp(x, kBarLeft, kBarRight);
    const auto along = static_cast<std::uint64_t>(clamped - kBarLeft);
    return std::max<std::uint32_t>(
        static_cast<std::uint32_t>(along * frames / (kBarRight - kBarLeft)), 1);
}

void formatPlayTime(std::uint32_t frames, char (&text)[16]) {
    // A frame is 14 ms, so 5000 frames are 70 seconds, "1m10s". Part seconds are dropped. The
    // product is widened first, and even the largest frame count gives a text that fits the 16
    // characters.
    const std::uint64_t seconds = static_cast<std::uint64_t>(frames) * 14 / 1000;
    std::snprintf(text, sizeof text, "%um%02us", static_cast<unsigned>(seconds / 60),
                  static_cast<unsigned>(seconds % 60));
}

void drawWatchStrip(const WatchView& view, const InputFrame& devices) {
    KGraphic::resetView();
    KGraphic::drawRect(0, kStripTop, 800, kStripBottom, 0, 0, 0, 0.6f);
    drawBar(view);
    drawButtons(view, devices);
    drawPointerAt(devices.mouseX, devices.mouseY);
}

WatchCommand watchClick(int x, int y) {
    // The bar takes clicks a few pixels above and below itself, which takes in its marks but stops
    // short of the buttons. The right edge is included so that the last frame can be chosen.
    if (y >= kBarTop - 5 && y < kBarBottom + 6 && x >= kBarLeft && x <= kBarRight) {
        return WatchCommand::seekPointer;
    }
    if (y < kButtonsTop || y >= kButtonsBottom) return WatchCommand::none;
    const auto places = buttonPlaces();
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (x >= places[i].x && x < places[i].x + places[i].width) return kButtons[i].command;
    }
    return WatchCommand::none;
}
