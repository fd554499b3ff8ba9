#pragma once
// What the monkey means to do on each screen, on top of the random hands: take the start-up
// dialog's choices, set the options, pick a level list, play it (pausing, giving up,
// skipping levels with the game's own L+N test keys to reach the ending), and now and then
// quit. Each game aims at the next of the shipped level lists and skills.
#include "engine/platform/TestSeams.h"
#include "engine/platform/dialog/DialogSeams.h"
#include "tools/monkey/Hands.h"
#include "tools/monkey/ScreenWatch.h"

#include <array>
#include <random>
#include <vector>

struct Aim {
    int scene = 1;
    int difficulty = 1;
    int skill = 2;
};

class Director {
public:
    explicit Director(std::mt19937& random) : random_(random), hands_(random) {}

    // Calm: no random presses and no chance decisions; straight into the aimed list's play,
    // continuing after a loss.
    void setCalm(bool calm) { calm_ = calm; }
    // The list a calm run plays.
    void setAim(const Aim& aim) { aim_ = aim; }

    // A new program run: a fresh dialog plan.
    void startRun();
    const Aim& aim() const { return aim_; }
    // Input for the frame that follows the one just flipped.
    void frame(platform::seams::ScriptedInput& input);
    // The game waits (for a release or a click) without flipping.
    void wait(platform::seams::ScriptedInput& input);
    // One turn of the start-up dialog.
    platform::seams::DialogInput dialogTurn(const platform::DialogDescription& dialog);

private:
    struct Click {
        int x = 0;
        int y = 0;
    };
    void enter(Screen screen);
    void menu(platform::seams::ScriptedInput& input);
    void options(platform::seams::ScriptedInput& input);
    void difficulty(platform::seams::ScriptedInput& input);
    void play(platform::seams::ScriptedInput& input);
    void tapAfter(platform::seams::ScriptedInput& input, std::uint16_t key);
    void planDialog(const platform::DialogDescription& dialog);
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(double p) { return !calm_ && std::bernoulli_distribution(p)(random_); }

    std::mt19937& random_;
    Hands hands_;
    bool calm_ = false;
    void aimAtNextList();
    int games_ = 0;
    long playsAimed_ = -1;
    Aim aim_;
    Screen screen_ = Screen::none;
    std::array<long, kScreenCount> seenVisits_{};
    // Frames on the current screen, and the frame the screen's plan acts on.
    int framesHere_ = 0;
    int actAt_ = 0;
    int menuTarget_ = 1;
    std::vector<Click> clicks_;
    bool giveUp_ = false;
    int playFrames_ = 0;
    int gameFrames_ = 0;
    int level_ = 0;
    int skipAt_ = -1;
    // The level whose skip a big alien held up.
    int bossLevel_ = 0;
    int steerX_ = 400;
    int steerY_ = 500;
    std::vector<platform::seams::DialogInput> dialogPlan_;
};
