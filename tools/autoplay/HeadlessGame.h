#pragma once
// The real game without a window, as the tools run it: the headless back end, frames as fast
// as they go, the window always in front, message boxes written out, and the program state of
// a new process with the game font, the sound bank and the dive paths loaded.
#include <memory>
#include <ostream>

class KDisplay;

class HeadlessGame {
public:
    // Without `sound` no sound device opens, as on a machine that has none.
    explicit HeadlessGame(std::ostream& messages, bool sound = true);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

private:
    std::unique_ptr<KDisplay> display_;
};
