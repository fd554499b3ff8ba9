/*
 * Sends one replay file to a score server and polls for the verdict until it comes or the time is
 * up. The file is parsed locally first, then its raw bytes are sent, and the last answer received
 * decides both the closing message and the exit code.
 */
#include "tools/replay/SendCommand.h"

#include "game/replay/ReplayFile.h"
#include "server/client/ScoreClient.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: oru-vek-replay send FILE URL --name NAME\n"
    "  sends the replay to the score server at URL (http://host:port) under NAME and waits\n"
    "  for its verdict\n"
    "Exit code: 0 verified, 1 departed or refused, 2 unreadable, not sent or a usage error,\n"
    "3 sent but not verified yet.\n";

// How long the verdict is waited for; the server may still give it later.
constexpr int kWaitSeconds = 120;

// An answer that is not ok does not count as waiting, so a failed poll ends the loop.
bool waiting(const ScoreAnswer& answer) {
    return answer.ok && (answer.state == "queued" || answer.state == "verifying");
}

} // namespace

int runSendCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Six words: program, send, FILE, URL, --name and NAME.
    if (argc != 6 || std::string(argv[4]) != "--name") {
        err << kUsage;
        return 2;
    }
    const std::string path = argv[2], server = argv[3], name = argv[5];
    std::string error;
    // Read whole and checked here first: what the server would refuse is not sent.
    if (!readReplayFile(path, error)) {
        err << "oru-vek-replay: " << path << ": " << error << "\n";
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    ScoreAnswer answer = sendReplay(server, name, bytes);
    if (!answer.ok) {
        err << "oru-vek-replay: " << path << " not sent: " << answer.message << "\n";
        return 2;
    }
    out << "sent as submission " << answer.id << " to " << server << "\n";
    // Kept apart because each poll overwrites answer.
    const std::int64_t id = answer.id;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    // One poll a second, so at most about 120 before the deadline.
    while (waiting(answer) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        answer = submissionState(server, id);
    }
    out << answer.message << "\n";
    if (waiting(answer)) out << "(the server has not verified it yet)\n";
    if (answer.state == "verified") return 0;
    if (waiting(answer)) return 3;
    // What is left is a final answer other than verified (1) or one that is not ok (2).
    return answer.ok ? 1 : 2;
}
