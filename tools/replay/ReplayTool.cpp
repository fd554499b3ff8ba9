/*
 * Reads a replay file and either prints its header or plays it again and compares. Both commands
 * share the argument check and the reading, and a failure in either returns 2. Verifying then
 * builds a headless game, asks whether the replay fits it, plays it and reports score, speed and
 * verdict. Code 1 is kept for a replay that was played and departed.
 */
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
    "  info     prints the replay's header\n"
    "  verify   plays the replay headless on the data folder beside the program and prints\n"
    "           the score it reached and \"verified\", or the first frame that departs\n"
    "Exit code: 0 verified (or header printed), 1 departed, 2 unreadable or a usage error.\n";

const char* endText(ReplayEnd end) {
    switch (end) {
    case ReplayEnd::ending:
        return "the ending";
    case ReplayEnd::gaveUp:
        return "a continue declined";
    case ReplayEnd::quit:
        return "a quit";
    }
    // Reached only by a value outside the enum, so the header can still be printed.
    return "?";
}

void printInfo(const Replay& r, std::ostream& out) {
    const auto when = static_cast<std::time_t>(r.recordedAt);
    std::tm utc{};
    gmtime_r(&when, &utc);
    // The formatted text takes 23 characters and its terminator for a four-digit year, so 32 is
    // enough.
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    out << "game version: " << r.gameVersion << "\n"
        << "recorded: " << date << "\n"
        << "list: scene " << int{r.scene} << " " << levelListFolder(r.difficulty) << ", skill "
        << int{r.skill} << (r.gamepad ? ", gamepad" : "") << "\n"
        << "level list identity: " << std::hex << r.levelList << std::dec << "\n"
        << "levels loaded: " << r.seeds.size() << "\n"
        << "frames: " << r.frames << " (" << r.moments.size() << " input moments)\n"
        << "ended by: " << endText(r.end) << "\n"
        << "score: " << r.finalScore << "\n";
}

} // namespace

int runReplayTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Any other argument count leaves the command empty and ends in the usage text, so argv[2]
    // exists whenever the code gets past the check.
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
    // Declared outside the block because it must outlive the headless game.
    PlaybackResult result;
    const auto start = std::chrono::steady_clock::now();
    {
        // The rules hear sound only where a device plays it: the recording's case is kept.
        HeadlessGame headless(err, replay->sound);
        // A mismatch is refused before playing and returns 2, so it is not mistaken for a
        // departure.
        if (const std::string mismatch = replayMismatch(*replay); !mismatch.empty()) {
            err << "oru-vek-replay: " << path << ": " << mismatch << "\n";
            return 2;
        }
        result = playReplay(*replay, Watching::verify);
    }
    // The headless game is already gone here, so its setup and teardown count in the time.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The floor of a microsecond prevents a division by zero; 12000 frames in 4 seconds print as
    // 3000.
    out << "score " << result.score << " after " << result.frames << " frames ("
        << static_cast<long>(result.frames / std::max(took.count(), 1e-6)) << " frames a second)\n";
    if (result.verified) {
        out << "verified\n";
        return 0;
    }
    out << "departed at frame " << result.departedAt << "\n";
    return 1;
}
