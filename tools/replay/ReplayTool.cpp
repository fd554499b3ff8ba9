#include "tools/replay/ReplayTool.h"

#include "game/app/LevelLists.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "tools/autoplay/HeadlessGame.h"

#include <chrono>
#include <ctime>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: oru-vek-replay verify FILE | info FILE\n"
    "  info     prints the replay's header as the file gives it\n"
    "  verify   plays the replay headless on the data folder beside the program and prints\n"
    "           the score it reached and \"verified\" (\"verified, with the test keys\" when\n"
    "           they changed the game), or the first frame that departs\n"
    "Exit code: 0 verified (or header printed), 1 departed, 2 unreadable, refused or a usage\n"
    "error, 3 verified with the test keys.\n";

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
    return "?";
}

// Text from a file, with anything outside printable ASCII shown as '?'.
std::string printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return shown;
}

void printInfo(const Replay& r, std::ostream& out) {
    const auto when = static_cast<std::time_t>(r.recordedAt);
    std::tm utc{};
    char date[64] = "a date out of range";
    if (gmtime_r(&when, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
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
    out << "test keys: " << (r.testKeys ? "changed the game" : "not used")
        << " (as the file says; verify checks it)\n"
        << "levels loaded: " << r.seeds.size() << "\n"
        << "frames: " << r.frames << " (" << r.input.size() << " input moments)\n"
        << "ended by: " << endText(r.end) << "\n"
        << "score: " << r.finalScore << " (as the file says; verify checks it)\n";
}

} // namespace

int runReplayTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::string command = argc == 3 ? argv[1] : "";
    if (command != "verify" && command != "info") {
        err << kUsage;
        return 2;
    }
    const std::string path = argv[2];
    std::string error;
    const auto replay = readReplayFile(path, error);
    if (!replay) {
        err << "oru-vek-replay: " << path << ": " << error << "\n";
        return 2;
    }
    if (command == "info") {
        printInfo(*replay, out);
        return 0;
    }
    PlaybackResult result;
    const auto start = std::chrono::steady_clock::now();
    {
        HeadlessGame headless(err);
        if (const std::string mismatch = replayMismatch(*replay); !mismatch.empty()) {
            err << "oru-vek-replay: " << path << ": " << mismatch << "\n";
            return 2;
        }
        result = playReplay(*replay, Watching::verify);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    out << "score " << result.score << " after " << result.frames << " frames ("
        << static_cast<long>(result.frames / std::max(took.count(), 1e-6)) << " frames a second)\n";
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
