/*
 * Plays the program over and over inside this process and collects what goes wrong. installSeams()
 * routes the game's clock, input, frames, waits, dialog and message boxes to one Monkey object, so
 * while runOruVek() runs, control comes back through onFrame, onWait and onDialogTurn. These
 * advance the simulated time, let the Director fill input_ and check for a game that no longer
 * moves on. stop_ prevents another program run, while a quit request or signal is what ends the
 * current one. Findings are gathered across the runs and decide the exit code.
 */
#include "tools/monkey/Monkey.h"

#include "engine/display/KDisplay.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/dialog/DialogSeams.h"
#include "engine/platform/system/Process.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/app/ProgramState.h"
#include "game/app/Startup.h"
#include "tools/monkey/Director.h"
#include "tools/monkey/PreferencesCheck.h"
#include "tools/monkey/Watchdog.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace seams = platform::seams;

namespace {

// Waits in a row without a frame, and dialog turns in one dialog, that no person would sit
// through: the screen does not react to its input any more.
constexpr long kWaitLimit = 200'000;
constexpr long kDialogTurnLimit = 5'000;
constexpr int kLists = 6;

// Numbers lists from 0, scene by scene: 4 gives "scene 2 tiger".
std::string listName(int list) {
    constexpr std::array<const char*, 3> names = {"eagle", "tiger", "dragon"};
    return "scene " + std::to_string(list / 3 + 1) + " " +
           names[static_cast<std::size_t>(list % 3)];
}

// The seams hold callbacks that point to this object, and options_ and out_ are references, so it
// must stay in place, and they must stay alive, until run() has reset the seams.
class Monkey {
public:
    Monkey(const MonkeyOptions& options, std::ostream& out)
        : options_(options), out_(out), random_(options.seed), director_(random_),
          watchdog_(options.hangSeconds) {}

    int run();

private:
    void installSeams();
    void onFrame();
    void onWait(std::uint32_t ms);
    platform::seams::DialogInput onDialogTurn(const platform::DialogDescription& dialog);
    void runProgramOnce();
    void maybeQuit();
    void watchStuck();
    void notePlay();
    void finding(const std::string& what);
    void report();

    const MonkeyOptions& options_;
    std::ostream& out_;
    // Shared by the director, its hands and the gamepad toggle. An added or removed draw in one of
    // them shifts the later choices of all for the same seed.
    std::mt19937 random_;
    Director director_;
    Watchdog watchdog_;
    seams::ScriptedInput input_;
    // The game's clock, moved on by onFrame and onWait alone, so game time does not depend on how
    // fast the machine is.
    std::uint32_t now_ = 1000;
    long frames_ = 0;
    long waits_ = 0;
    long waitsInRow_ = 0;
    long dialogTurns_ = 0;
    // Counted per program run, unlike dialogTurns_, which is the total for the report.
    long turnsThisDialog_ = 0;
    int runs_ = 0;
    bool stop_ = false;
    bool quitSent_ = false;
    Screen stuckScreen_ = Screen::none;
    int stuckLevel_ = 0;
    long stuckFrames_ = 0;
    Screen lastScreen_ = Screen::none;
    std::array<std::set<int>, kLists> levels_;
    std::array<int, kLists> endings_{};
    std::map<std::string, int> messageBoxes_;
    std::vector<std::string> findings_;
};

void Monkey::installSeams() {
    seams::setPacingEnabled(false);
    seams::setAlwaysForeground(true);
    seams::setMessageBoxSink([this](const std::string& caption, const std::string& text) {
        out_ << "message box: " << caption << ": " << text << "\n";
        messageBoxes_[caption + ": " + text] += 1;
    });
    seams::setClock([this] { return now_; }, [this](std::uint32_t ms) { onWait(ms); });
    // The game gets a reference to input_ itself, so what the director writes there needs no
    // further step to be seen.
    seams::setInputSource([this]() -> seams::ScriptedInput& { return input_; });
    seams::setFrameHook([this] { onFrame(); });
    seams::setDialogScript(
        [this](const platform::DialogDescription& dialog) { return onDialogTurn(dialog); });
}

// The gamepad may change before the director's turn, so the hands already know whether there is a
// stick to move. The quit checks come last, after the frame has been counted and examined.
void Monkey::onFrame() {
    now_ += KDisplay::kFrameInterval;
    ++frames_;
    waitsInRow_ = 0;
    countFrame();
    watchdog_.beat(frames_);
    notePlay();
    watchStuck();
    // The pad is pulled out and plugged in again now and then.
    if (std::uniform_int_distribution(0, 5000)(random_) == 0) {
        input_.joystickPresent = !input_.joystickPresent;
    }
    director_.frame(input_);
    maybeQuit();
    // Without a display there is nothing to ask to quit, so the test is made again on the next
    // frame.
    if (frames_ >= options_.frames && theDisplay) {
        stop_ = true;
        theDisplay->requestQuit();
    }
}

void Monkey::onWait(std::uint32_t ms) {
    now_ += ms;
    ++waits_;
    watchdog_.beat(frames_);
    director_.wait(input_);
    // Testing for equality reports one finding per unbroken series of waits, though the count goes
    // on rising; the next frame sets it back to 0.
    if (++waitsInRow_ == kWaitLimit) {
        finding(std::string("waits without end on the ") + screenName(currentScreen()) + " screen");
        if (theDisplay) theDisplay->requestQuit();
    }
}

seams::DialogInput Monkey::onDialogTurn(const platform::DialogDescription& dialog) {
    ++dialogTurns_;
    countFrame();
    watchdog_.beat(frames_);
    maybeQuit();
    // The finding is made once, at the limit. From that turn on the answer is to close the window,
    // in place of the director's plan, to get out of the dialog.
    if (++turnsThisDialog_ == kDialogTurnLimit) {
        finding("the start-up dialog does not close");
        stop_ = true;
    }
    if (turnsThisDialog_ >= kDialogTurnLimit) return {seams::DialogInput::Kind::close};
    return director_.dialogTurn(dialog);
}

// Called for frames and for dialog turns, so a quit can also be sent while the dialog is open.
// quitSent_ limits it to one request for the whole session.
void Monkey::maybeQuit() {
    if (quitSent_) return;
    const Screen screen = currentScreen();
    // Uses "at least", since the chosen frame may already be past when the check is made. With
    // quitAfter at 0, being on the chosen screen is enough.
    const bool atFrame = options_.quitAtFrame > 0 && frames_ >= options_.quitAtFrame;
    const bool onScreen = options_.quitOn != Screen::none && screen == options_.quitOn &&
                          framesOn(screen) >= options_.quitAfter;
    if (!atFrame && !onScreen) return;
    quitSent_ = true;
    // Set here because the request ends the current program run, and run() would otherwise begin
    // another.
    stop_ = true;
    out_ << "quit: " << (options_.quitBySignal ? "SIGTERM" : "window closed") << " at frame "
         << frames_ << " (screen: " << screenName(screen) << ")\n";
    if (options_.quitBySignal) {
        std::raise(SIGTERM);
    } else if (theDisplay) {
        theDisplay->requestQuit();
    } else {
        // The dialog has no display to close; its window's close button ends it.
        std::raise(SIGTERM);
    }
}

void Monkey::notePlay() {
    const Screen screen = currentScreen();
    // The reverse of listName's numbering: scene 2 with difficulty 3 gives 1 * 3 + 2 = 5. Results
    // outside 0 to 5 would not fit the arrays and are skipped.
    const int list = (theApp.preferences.scene - 1) * 3 + (theApp.preferences.difficulty - 1);
    if (list < 0 || list >= kLists) return;
    const auto index = static_cast<std::size_t>(list);
    if (screen == Screen::play && game.ship && !game.gameComplete) {
        levels_[index].insert(game.levelNumber);
    }
    // Counts the step onto the ending screen, not the frames spent there.
    if (screen == Screen::ending && lastScreen_ != Screen::ending) endings_[index] += 1;
    lastScreen_ = screen;
}

// A change of screen or level starts the count again at 0, and that frame itself is not counted:
// with a limit of 3, the finding comes on the fourth frame. Since the count is raised before the
// test, a limit of 0 is never met and turns the check off.
void Monkey::watchStuck() {
    const Screen screen = currentScreen();
    if (screen != stuckScreen_ || game.levelNumber != stuckLevel_) {
        stuckScreen_ = screen;
        stuckLevel_ = game.levelNumber;
        stuckFrames_ = 0;
        return;
    }
    if (++stuckFrames_ != options_.stuckFrames) return;
    finding("stuck for " + std::to_string(stuckFrames_) + " frames (screen: " + screenName(screen) +
            ")");
    stop_ = true;
    if (theDisplay) theDisplay->requestQuit();
}

// Printed at once as well as kept, so the output shows it in place among the other messages even
// if the report is never reached.
void Monkey::finding(const std::string& what) {
    out_ << "FINDING at frame " << frames_ << ": " << what << "\n";
    findings_.push_back(what);
}

void Monkey::runProgramOnce() {
    // The runs share one process, so the program's state has to be put back before the next start.
    resetProgramState();
    director_.startRun();
    turnsThisDialog_ = 0;
    const SavedPreferences before = readSavedPreferences();
    // Visit counts add up over the runs, so a difference shows whether this run reached the menu.
    const long menusBefore = visitsOf(Screen::menu);
    const int exitCode = runOruVek();
    ++runs_;
    if (exitCode != 0) finding("the program ended with " + std::to_string(exitCode));
    const SavedPreferences after = readSavedPreferences();
    // The preferences are saved when the screens ran; otherwise the file stays as it was.
    if (visitsOf(Screen::menu) > menusBefore) {
        for (const std::string& problem : checkSavedPreferences(before, after)) finding(problem);
    } else if (after.exists != before.exists || after.bytes != before.bytes) {
        finding("the preferences changed in a run that never reached the menu");
    }
}

void Monkey::report() {
    out_ << "seed " << options_.seed << ": " << frames_ << " frames, " << runs_ << " program runs, "
         << waits_ << " waits, " << dialogTurns_ << " dialog turns\n";
    // Starts at 1, which leaves the screen with value 0 out of the report.
    for (int s = 1; s < kScreenCount; ++s) {
        const auto screen = static_cast<Screen>(s);
        out_ << "  " << screenName(screen) << ": " << visitsOf(screen) << " visits, "
             << framesOn(screen) << " frames\n";
    }
    for (int list = 0; list < kLists; ++list) {
        const auto index = static_cast<std::size_t>(list);
        out_ << "  " << listName(list) << ": levels";
        for (const int level : levels_[index]) out_ << ' ' << level;
        out_ << ", endings " << endings_[index] << "\n";
    }
    for (const auto& [box, count] : messageBoxes_) {
        out_ << "  message box x" << count << ": " << box << "\n";
    }
    out_ << (findings_.empty() ? "clean" : "FINDINGS: " + std::to_string(findings_.size()))
         << std::endl;
}

int Monkey::run() {
    installSeams();
    director_.setCalm(options_.calm);
    const int list = options_.calmList - 1;
    // With calmList at 5, list is 4, giving scene 2, difficulty 2 and skill 2. Unless the run is
    // calm, the first menu visit replaces this aim.
    director_.setAim({list / 3 + 1, list % 3 + 1, 2});
    input_.mouseX = 400;
    input_.mouseY = 300;
    input_.joystickPresent = true;
    while (!stop_ && frames_ < options_.frames) {
        const long framesBefore = frames_;
        runProgramOnce();
        // A quit signal stays for the rest of the process.
        if (platform::quitSignalled()) stop_ = true;
        // A run that never got past the dialog still moves on: the next one plans again.
        if (frames_ == framesBefore && runs_ > options_.frames) break;
    }
    report();
    // Must happen before the Monkey goes away, as the callbacks point to it.
    seams::resetAll();
    seams::setDialogScript(nullptr);
    return findings_.empty() ? 0 : kMonkeyFinding;
}

} // namespace

int runMonkey(const MonkeyOptions& options, std::ostream& out) {
    if (!options.display) {
        // The start-up dialog still opens a window of its own: on SDL's invisible driver
        // unless the caller named one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        platform::chooseBackend(platform::Backend::headless);
    }
    Monkey monkey(options, out);
    const int code = monkey.run();
    // The back end is a setting for the whole process, so the headless choice is not left behind
    // for later code.
    platform::chooseBackend(platform::Backend::sdl);
    return code;
}
