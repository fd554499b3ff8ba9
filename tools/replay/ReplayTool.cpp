/*
 * Turns one command line into a replay report and an exit code. The file is parsed first; info
 * prints its header and stops there, before any game is set up. The other two commands go on to
 * refuse a challenge whose seeds do not fit, start the headless game, compare the replay with it
 * and play it. Both leave their outcome in the same PlaybackResult, from which the closing lines
 * and the exit code are taken. Reports go to out, refusals and errors to err.
 */
#include "tools/replay/ReplayTool.h"

#include "engine/input/KeyNames.h"
#include "game/app/LevelLists.h"
#include "game/replay/Challenge.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayStory.h"
#include "tools/autoplay/HeadlessGame.h"
#include "tools/replay/Timeline.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: oru-vek-replay verify FILE | info FILE | stats FILE [--picture FILE.png]\n"
    "  info     prints the replay's header as the file gives it\n"
    "  verify   plays the replay headless on the data folder beside the program and prints\n"
    "           the score it reached and \"verified\" (\"verified, with the test keys\" when\n"
    "           they changed the game), or the first frame that departs\n"
    "  stats    plays it headless and prints, level by level, its frames, deaths, energy\n"
    "           lost, kills and score, then what verify prints; --picture draws the game's\n"
    "           timeline into a PNG\n"
    "Exit code: 0 verified (or header printed), 1 departed, 2 unreadable, refused or a usage\n"
    "error, 3 verified with the test keys.\n";

// Apart from 0, so that a script can tell a game changed by the test keys from a plainly verified
// one.
constexpr int kVerifiedWithTestKeys = 3;

const char* endText(ReplayEnd end) {
    switch (end) {
    case ReplayEnd::ending:
        return "the ending";
    case ReplayEnd::gaveUp:
        return "a continue declined";
    case ReplayEnd::quit:
        return "a quit";
    }
    // Reached when the value matches none of the cases, as a number cast to ReplayEnd could.
    return "?";
}

// Text from a file, with anything outside printable ASCII shown as '?'.
std::string printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        // Where char is signed, bytes from 0x80 up are negative and fall under the first test;
        // where it is unsigned, the second catches them. Line breaks and terminal escapes are
        // replaced too, so the text stays on its own line of the report.
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return shown;
}

// Each play action's keys and the pad's buttons by the names the settings file gives them.
std::string bindingsText(const std::optional<PlayBindings>& bindings) {
    if (!bindings) return "the defaults";
    // Indexed by the same action number as bindings->keys, so the order has to match. An action
    // added without a word here would leave a null pointer for the loop below to append.
    constexpr const char* kActions[kPlayActionCount] = {"up",   "down",   "left", "right",
                                                        "fire", "shield", "pause"};
    std::string text;
    for (std::size_t action = 0; action < kPlayActionCount; ++action) {
        const KeyChoice& choice = bindings->keys[action];
        text += std::string(action > 0 ? ", " : "") + kActions[action];
        if (choice.count == 0) text += " none";
        for (std::size_t i = 0; i < choice.count; ++i)
            text += " " + std::string(kKeyNames[choice.keys[i]]);
    }
    // Walks the mask from bit 0 up. A bit beyond the named buttons is shown counting from one: bit
    // 20, if it has no name, reads "button 21".
    auto buttons = [](std::uint32_t bits) {
        std::string names = bits == 0 ? " none" : "";
        for (std::uint32_t bit = 0; bit < 32; ++bit) {
            if ((bits >> bit & 1) == 0) continue;
            names += " " + (bit < kPadButtonNames.size() ? std::string(kPadButtonNames[bit])
                                                         : "button " + std::to_string(bit + 1));
        }
        return names;
    };
    return text + "; pad fire" + buttons(bindings->padFireButtons) + ", shield" +
           buttons(bindings->padShieldButtons);
}

void printInfo(const Replay& r, std::ostream& out) {
    const auto when = static_cast<std::time_t>(r.recordedAt);
    std::tm utc{};
    char date[64] = "a date out of range";
    // gmtime_r returns null when the year does not fit in a tm, and date then keeps the text it
    // started with.
    if (gmtime_r(&when, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    // int{...} makes a byte-sized field print as a number instead of a character, and std::dec
    // undoes std::hex, which would otherwise stay on for the numbers that follow.
    out << "rules: " << r.rulesVersion << "\n"
        << "program version: " << printable(r.programVersion) << " (never checked)\n"
        << "recorded: " << date << " (never checked)\n"
        << "list: scene " << int{r.scene} << " " << levelListFolder(r.difficulty) << ", skill "
        << int{r.skill} << (r.gamepad ? ", gamepad" : "") << "\n"
        << "content identity: " << std::hex << r.content << std::dec << "\n";
    if (r.takenOver) out << "taken over";
    if (r.practice) out << (r.takenOver ? ", " : "") << "practice";
    if (r.hasBranch()) {
        out << " from replay " << std::hex << r.sourceReplay << std::dec << " at its frame "
            << r.branchFrame;
        if (r.practice) {
            out << ", level " << int{r.practiceLevel} << " at " << int{r.speedPercent}
                << " % speed";
        }
        out << " (not checked by verify)\n";
    }
    if (r.challenge) out << "weekly challenge, seed " << r.challengeSeed << "\n";
    out << "keys: " << bindingsText(r.bindings) << "\n";
    out << "test keys: " << (r.testKeys ? "changed the game" : "not used")
        << " (as the file says; verify checks it)\n"
        << "levels loaded: " << r.seeds.size() << "\n"
        << "frames: " << r.frames << " (" << r.input.size() << " input moments)\n"
        << "ended by: " << endText(r.end) << " (as the file says; verify checks it)\n"
        << "score: " << r.finalScore << " (as the file says; verify checks it)\n";
}

// A frame counts as 14 ms, and whole-number division drops the rest: 10000 frames are 140000 ms,
// which gives 2 min and 140 % 60 = 20 s.
std::string caption(const Replay& r) {
    return "scene " + std::to_string(r.scene) + " " + levelListFolder(r.difficulty) + ", skill " +
           std::to_string(r.skill) + ": score " + std::to_string(r.finalScore) + ", " +
           std::to_string(r.frames * 14 / 60000) + " min " +
           std::to_string(r.frames * 14 / 1000 % 60) + " s";
}

// A negative level number marks the frames after the last level. The fixed notation with one
// decimal stays set on out when this returns.
void printStory(const ReplayStory& story, std::ostream& out) {
    for (const LevelFigures& level : story.levels) {
        if (level.level < 0) {
            out << "after the last level";
        } else {
            out << "level " << level.level;
        }
        out << ": frames " << level.frames << ", deaths " << level.deaths << ", energy lost "
            << std::fixed << std::setprecision(1) << level.energyLost << ", kills " << level.kills
            << ", score " << level.score << "\n";
    }
}

// The command line's shape: a command, a file and, for stats alone, a picture.
struct Request {
    std::string command;
    std::string path;
    std::string picture;
};

// argc counts the program name, so a command with its file makes 3 and a picture makes 5, with
// --picture after the file. Anything else, such as stats FILE --picture without a name, returns
// false and leads to the usage text.
bool readRequest(int argc, char** argv, Request& request) {
    if (argc < 3) return false;
    request.command = argv[1];
    request.path = argv[2];
    if (request.command == "stats" && argc == 5 && std::string(argv[3]) == "--picture") {
        request.picture = argv[4];
        return true;
    }
    return argc == 3 &&
           (request.command == "verify" || request.command == "info" || request.command == "stats");
}

} // namespace

int runReplayTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Request request;
    if (!readRequest(argc, argv, request)) {
        err << kUsage;
        return 2;
    }
    const std::string& command = request.command;
    const std::string& path = request.path;
    std::string error;
    const auto replay = readReplayFile(path, error);
    if (!replay) {
        err << "oru-vek-replay: " << path << ": " << error << "\n";
        return 2;
    }
    // Comes before the checks below, so the header of a replay they would refuse can still be
    // printed.
    if (command == "info") {
        printInfo(*replay, out);
        return 0;
    }
    // Chosen seeds can give easier games: a challenge's are the week's for every player.
    if (replay->challenge && !followsChallenge(replay->seeds, replay->challengeSeed)) {
        err << "oru-vek-replay: " << path << ": its level seeds do not follow its challenge seed\n";
        return 2;
    }
    // Declared outside the block because the verdict is printed after the headless game is gone.
    PlaybackResult result;
    // Taken before the headless game is built, so the printed speed includes set-up and, for
    // stats, drawing the picture.
    const auto start = std::chrono::steady_clock::now();
    {
        HeadlessGame headless(err);
        // Asked once the headless game stands and before a frame is played: a mismatch is a
        // refusal (2), not a departure (1).
        if (const std::string mismatch = replayMismatch(*replay); !mismatch.empty()) {
            err << "oru-vek-replay: " << path << ": " << mismatch << "\n";
            return 2;
        }
        if (command == "stats") {
            // The same playthrough fills both the story and result, so stats reaches its verdict
            // without playing again.
            const ReplayStory story = tellReplay(*replay, &result);
            printStory(story, out);
            // A picture that fails ends the run with 2 after the level lines but before the
            // verdict.
            if (!request.picture.empty() &&
                !drawTimeline(story, caption(*replay), request.picture, error)) {
                err << "oru-vek-replay: " << error << "\n";
                return 2;
            }
        } else {
            result = playReplay(*replay, Watching::verify);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The lower bound of a microsecond keeps the division from hitting zero.
    out << "score " << result.score << " after " << result.frames << " frames ("
        << static_cast<long>(result.frames / std::max(took.count(), 1e-6)) << " frames a second)\n";
    // Tested before the test keys, so a departed replay gives 1 whether or not they were used.
    if (!result.verified) {
        out << "departed at frame " << result.departedAt << "\n";
        return 1;
    }
    if (result.testKeys) {
        out << "verified, with the test keys\n";
        return kVerifiedWithTestKeys;
    }
    out << "verified\n";
    return 0;
}
