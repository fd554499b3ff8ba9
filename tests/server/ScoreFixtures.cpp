/*
 * Makes the replays, processes and databases that the score server's tests work on. Replays come
 * from recorded demos or from a run of the pilot program, and forgeries are decoded, changed and
 * encoded again. ChildProgram starts a program with its standard output on a pipe; ScoreServer
 * builds on it and learns its port from the line the server prints. PostgresServer runs
 * PostgreSQL's own tools on a temporary folder, and an empty connection string stands for a server
 * that could not be started.
 */
#include "tests/server/ScoreFixtures.h"

#include "game/replay/ReplayFile.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; the children get the tests' own environment
// through it.
extern char** environ;

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "oruvek-scores-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X's, so it needs a string it may change. The
    // folder is open to its owner alone.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::uint8_t> demoReplay(int scene) {
    std::ifstream in(std::string(ORUVEK_DATA_DIR) + "/demos/scene" + std::to_string(scene) +
                         ".replay",
                     std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an exception.
    return {std::istreambuf_iterator<char>(in), {}};
}

namespace {

// The replay changed by `change` and written again with a good checksum.
template <typename Change>
std::vector<std::uint8_t> rewritten(const std::vector<std::uint8_t>& bytes, Change change) {
    std::string error;
    // The change is made to the decoded fields, so encodeReplay() works out the checksum from the
    // changed values.
    auto replay = decodeReplay(bytes, error);
    if (!replay) throw std::runtime_error("the replay does not read: " + error);
    change(*replay);
    return encodeReplay(*replay);
}

} // namespace

std::vector<std::uint8_t> forgedScore(int scene) {
    return rewritten(demoReplay(scene), [](Replay& r) { r.finalScore += 1000; });
}

std::vector<std::uint8_t> otherChallengeSeed(const std::vector<std::uint8_t>& replay) {
    return rewritten(replay, [](Replay& r) { r.challengeSeed += 1; });
}

namespace {

// The pilot's first level of scene 1 eagle with `options`, recorded as `name` in `folder`.
std::vector<std::uint8_t> pilotGame(const fs::path& folder, const std::string& name,
                                    std::vector<std::string> options) {
    const fs::path file = folder / name;
    std::vector<std::string> args = {ORUVEK_AUTOPLAY, "--levels", "1", "--record", file.string()};
    args.insert(args.end(), options.begin(), options.end());
    // Signal 0 sends nothing, so stop(0) just waits for the pilot to finish by itself; the
    // recording is read after that.
    ChildProgram(args).stop(0);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

std::vector<std::uint8_t> challengeGame(std::uint32_t seed, const fs::path& folder) {
    // The seed in the name lets games of several seeds share one folder.
    return pilotGame(folder, "challenge-" + std::to_string(seed) + ".replay",
                     {"--challenge", std::to_string(seed)});
}

std::vector<std::uint8_t> testKeysGame(const fs::path& folder) {
    return pilotGame(folder, "test-keys.replay", {"--test-keys"});
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

ChildProgram::ChildProgram(const std::vector<std::string>& args) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of other children, where a stray write end would hold
    // back the end of output. The copy that dup2 makes as descriptor 1 does not inherit the flag
    // and stays open in the child.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read() returns 0 once the child's side is gone.
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
}

ChildProgram::~ChildProgram() {
    if (pid_ > 0) stop(SIGTERM);
    close(out_);
}

std::string ChildProgram::lineStartingWith(const std::string& start) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Lines that do not match are dropped for good, so lines must be asked for in the order
        // they are written. A part without its newline stays buffered until the rest arrives.
        for (std::size_t end; (end = buffered_.find('\n')) != std::string::npos;) {
            const std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            if (line.starts_with(start)) return line;
        }
        // Waits at most a second at a time, so the deadline is checked even when the child writes
        // nothing.
        pollfd fd{out_, POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline || poll(&fd, 1, 1000) < 0) return {};
        char chunk[512];
        // revents is 0 when poll timed out; got is then 0 too, but that must not be taken for the
        // end of output.
        const ssize_t got = fd.revents ? read(out_, chunk, sizeof chunk) : 0;
        if (fd.revents && got <= 0) return {};
        if (got > 0) buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

int ChildProgram::stop(int signal) {
    int status = 0;
    if (pid_ <= 0) return status;
    ::kill(pid_, signal);
    waitpid(pid_, &status, 0);
    // Once waited for, the process id may be given to another process, so it is forgotten; a
    // second stop() returns 0 and signals nothing.
    pid_ = -1;
    return status;
}

namespace {

int portFrom(const std::string& line) {
    const auto colon = line.rfind(':');
    // A line ending in ":40123" gives 40123. An empty line, as after a timeout, has no colon and
    // gives 0, which ScoreServer takes as a failed start.
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

std::vector<std::string> serveArgs(const fs::path& store, std::vector<std::string> options) {
    std::vector<std::string> args = {ORUVEK_SCORES,  "serve",  "--store",
                                     store.string(), "--port", "0"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

// Runs a PostgreSQL tool, as another user than root when the tests run as root.
bool runPostgresTool(const std::vector<std::string>& args) {
    std::vector<std::string> full;
    // PostgreSQL refuses to run as root. posix_spawn does not search PATH, hence the full path.
    if (getuid() == 0) full = {"/usr/sbin/runuser", "-u", "nobody", "--"};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string postgresBin() {
    const fs::path root = "/usr/lib/postgresql";
    std::error_code fault;
    // With an error code a missing root folder gives an empty range, and so an empty result.
    for (const auto& version : fs::directory_iterator(root, fault)) {
        if (fs::exists(version.path() / "bin/pg_ctl")) return (version.path() / "bin").string();
    }
    return {};
}

} // namespace

// program_ is declared before port_ and so is started before its output is read. If the
// constructor throws, program_ is still destroyed, which stops the child.
ScoreServer::ScoreServer(const fs::path& store, std::vector<std::string> options)
    : program_(serveArgs(store, std::move(options))),
      port_(portFrom(program_.lineStartingWith("listening on"))) {
    if (port_ == 0) throw std::runtime_error("the score server did not start");
}

std::vector<std::string> verifierOptions(const std::string& program) {
    std::vector<std::string> options = {"--verify-program", program, "--verify-seconds", "30"};
    if (ORUVEK_SANITIZED) options.insert(options.end(), {"--verify-memory", "0"});
    return options;
}

PostgresServer::PostgresServer() : bin_(postgresBin()) {
    // Each early return leaves connection_ empty, which also tells the destructor that there is no
    // server to stop.
    if (bin_.empty()) return;
    const std::string data = (folder_.path() / "data").string();
    const std::string socket = folder_.path().string();
    if (getuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        // The temporary folder belongs to root with no access for others, so nobody could not
        // create the data, log or socket in it.
        if (!nobody || chown(socket.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return;
    }
    // Trust authentication spares the connection string a password, and -w holds pg_ctl back until
    // the server has started, so the string is set only after that.
    if (!runPostgresTool(
            {bin_ + "/initdb", "-D", data, "-U", "scores", "--auth=trust", "--no-sync"}) ||
        !runPostgresTool({bin_ + "/pg_ctl", "-D", data, "-w", "-l", socket + "/log", "-o",
                          "-c listen_addresses='' -k " + socket + " -c fsync=on", "start"})) {
        return;
    }
    connection_ = "host=" + socket + " user=scores dbname=postgres";
}

bool PostgresServer::restart() {
    // pg_ctl starts the server again with the options it had, so the socket folder and the
    // connection string stay valid.
    return runPostgresTool({bin_ + "/pg_ctl", "-D", (folder_.path() / "data").string(), "-w", "-m",
                            "fast", "restart"});
}

PostgresServer::~PostgresServer() {
    if (!connection_.empty()) {
        // Immediate mode skips the orderly shutdown, as the data is about to go: folder_ is
        // removed after this body has run.
        runPostgresTool({bin_ + "/pg_ctl", "-D", (folder_.path() / "data").string(), "-w", "-m",
                         "immediate", "stop"});
    }
}
