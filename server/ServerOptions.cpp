/*
 * Reads the command line into the options for serving or verifying. The first argument chooses the
 * mode, and the rest are read as pairs of option and value, a later pair replacing an earlier one.
 * Numbers are checked against their range as they are read; the store folder and the verifier
 * program are checked once the pairs are done, since they may come in any order. The first fault
 * is written out and ends the reading.
 */
#include "server/ServerOptions.h"

#include "engine/system/ReadNumber.h"

#include <cstring>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: oru-vek-scores serve  --store DIR [--postgres CONNINFO] [--listen HOST] [--port N]\n"
    "                             [--verifiers N] [--queue N] [--per-minute N] [limits]\n"
    "       oru-vek-scores verify --store DIR [--postgres CONNINFO] [--verifiers N] [limits]\n"
    "limits: [--verify-program PATH] [--verify-seconds N] [--verify-memory MB]\n"
    "  serve    answers HTTP on HOST:PORT (127.0.0.1:8035) and, with --verifiers N (1; 0 for\n"
    "           none), verifies the queue in N child processes at a time\n"
    "  verify   only verifies, in N child processes at a time: more verifiers on this machine,\n"
    "           or on another one sharing the PostgreSQL store\n"
    "  --store DIR         the SQLite file scores.db and the verifiers' folders\n"
    "  --postgres CONNINFO keeps submissions in that PostgreSQL database instead\n"
    "  --verify-seconds N  processor seconds a replay may take (60); the wall clock gets twice\n"
    "  --verify-memory MB  memory a verifier may take (2048; 0 for no limit)\n";

// Leaves `out` as it was on failure. The bounds must fit an int, or the cast would lose digits.
bool number(const char* text, long low, long high, int& out) {
    long value = 0;
    if (!readNumber(text, low, high, value)) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

std::optional<ServerOptions>
readServerOptions(int argc, char** argv, const std::string& programFolder, std::ostream& err) {
    ServerOptions o;
    o.verifier.program = programFolder + "/oru-vek-replay";
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "serve" && mode != "verify") {
        err << kUsage;
        return std::nullopt;
    }
    o.mode = mode == "serve" ? ServerOptions::Mode::serve : ServerOptions::Mode::verify;
    // Queue and memory are held as int while reading, because number() writes an int, and go back
    // to their own types at the end. Memory is in MB here: shifting by 20 divides the bytes by
    // 1048576.
    int queue = static_cast<int>(o.service.queue);
    int memory = static_cast<int>(o.verifier.limits.memoryBytes >> 20);
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // An option at the end of the line has no value, so it fails every branch and reaches the
        // last one, which reports the missing value.
        bool ok = value != nullptr;
        if (ok && option == "--store") {
            // The verifiers' children start in folders of their own: every path is absolute.
            o.store = std::filesystem::absolute(value).string();
        } else if (ok && option == "--postgres") {
            o.postgres = value;
        } else if (ok && option == "--listen" && o.mode == ServerOptions::Mode::serve) {
            o.host = value;
        } else if (ok && option == "--port" && o.mode == ServerOptions::Mode::serve) {
            ok = number(value, 0, 65535, o.port);
        } else if (ok && option == "--verifiers") {
            // Serving with 0 leaves the verifying to others; in verify mode nothing would be left
            // to do, so it needs at least 1.
            ok = number(value, o.mode == ServerOptions::Mode::serve ? 0 : 1, 256, o.verifiers);
        } else if (ok && option == "--queue" && o.mode == ServerOptions::Mode::serve) {
            ok = number(value, 1, 10'000'000, queue);
        } else if (ok && option == "--per-minute" && o.mode == ServerOptions::Mode::serve) {
            ok = number(value, 1, 1'000'000, o.service.perMinute);
        } else if (ok && option == "--verify-program") {
            o.verifier.program = std::filesystem::absolute(value).string();
        } else if (ok && option == "--verify-seconds") {
            ok = number(value, 1, 3600, o.verifier.limits.cpuSeconds);
            // The wall clock follows the processor limit: 90 seconds allow 180.
            o.verifier.limits.wallSeconds = 2 * o.verifier.limits.cpuSeconds;
        } else if (ok && option == "--verify-memory") {
            ok = number(value, 0, 1 << 20, memory);
        } else {
            // Options that only serving takes, such as --port, also end here in verify mode and
            // are called unknown.
            err << "oru-vek-scores: " << (ok ? "unknown option " : "no value for ") << option
                << "\n"
                << kUsage;
            return std::nullopt;
        }
        if (!ok) {
            err << "oru-vek-scores: " << option << " " << value << ": not a number it takes\n";
            return std::nullopt;
        }
        // Steps over the value; the loop's own step passes the option.
        ++i;
    }
    if (o.store.empty()) {
        err << "oru-vek-scores: --store DIR is needed\n" << kUsage;
        return std::nullopt;
    }
    // Tested at the start, so a wrong path stops the program here and not at the first replay.
    if (access(o.verifier.program.c_str(), X_OK) != 0) {
        err << "oru-vek-scores: cannot run the verifier " << o.verifier.program << "\n";
        return std::nullopt;
    }
    o.service.queue = static_cast<std::size_t>(queue);
    // Widened before the shift, because 2048 MB is 2147483648 bytes, one more than a 32-bit int
    // holds.
    o.verifier.limits.memoryBytes = static_cast<std::size_t>(memory) << 20;
    o.verifier.workFolder = std::filesystem::path(o.store) / "work";
    return o;
}
