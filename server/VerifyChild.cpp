#include "server/VerifyChild.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What the child may say; the rest is cut off.
constexpr std::size_t kMaxOutput = 64 * 1024;
// Files it may hold open at once: its data folder is read one file at a time.
constexpr rlim_t kMaxOpenFiles = 64;
// The verifier's exit code for a game the test keys changed.
constexpr int kVerifiedWithTestKeys = 3;
// The exit code when the program could not be run at all.
constexpr int kNotStarted = 127;
// The longest reason kept.
constexpr std::size_t kMaxReason = 200;
// What the sanitizers need passed on to a child built with them; nothing else of the
// server's environment reaches it.
constexpr const char* kPassedOn[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

struct Output {
    std::string out;
    std::string err;
};

void setLimit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

// In the child between fork and exec: system calls only.
[[noreturn]] void startChild(const char* folder, char* const* argv, char* const* envp, int outFd,
                             int errFd, const VerifyLimits& limits, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kNotStarted);
    const auto cpu = static_cast<rlim_t>(limits.cpuSeconds);
    setLimit(RLIMIT_CPU, cpu, cpu + 1);
    if (limits.memoryBytes != 0) setLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes);
    setLimit(RLIMIT_FSIZE, 0, 0);
    setLimit(RLIMIT_CORE, 0, 0);
    const int nothing = open("/dev/null", O_RDONLY);
    if (chdir(folder) != 0 || nothing < 0 || dup2(nothing, 0) < 0 || dup2(outFd, 1) < 0 ||
        dup2(errFd, 2) < 0 || close_range(3, ~0u, 0) != 0) {
        _exit(kNotStarted);
    }
    setLimit(RLIMIT_NOFILE, kMaxOpenFiles, kMaxOpenFiles);
    execve(argv[0], argv, envp);
    _exit(kNotStarted);
}

// Reads both pipes to their end or to the deadline, keeping at most kMaxOutput of each;
// false when the deadline came first.
bool readUntilClosed(int outFd, int errFd, std::chrono::steady_clock::time_point deadline,
                     Output& output) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&output.out, &output.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                const std::size_t room = kMaxOutput - std::min(kMaxOutput, into[i]->size());
                into[i]->append(buffer, std::min(room, static_cast<std::size_t>(got)));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// The verifier's refusal as it wrote it, "oru-vek-replay: FILE: REASON", without the file,
// in printable ASCII.
std::string refusalReason(const std::string& err, const std::string& replayPath) {
    std::string line = err.substr(0, err.find('\n'));
    const std::string prefix = "oru-vek-replay: " + replayPath + ": ";
    if (line.starts_with(prefix)) line = line.substr(prefix.size());
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c < 0x20 || c > 0x7E; }, '?');
    if (line.empty()) line = "unreadable";
    return line.substr(0, kMaxReason);
}

// The verifier's findings: "score S after F frames (...)", then "verified" or "departed at
// frame N".
Outcome readFindings(const std::string& out, int exitCode) {
    Outcome outcome;
    std::istringstream lines(out);
    std::string line;
    bool verified = false, departed = false, scored = false;
    while (std::getline(lines, line)) {
        long long score = 0, frames = 0, at = 0;
        if (std::sscanf(line.c_str(), "score %lld after %lld frames", &score, &frames) == 2) {
            outcome.score = static_cast<std::int32_t>(score);
            outcome.frames = static_cast<std::uint32_t>(frames);
            scored = true;
        } else if (line == "verified" || line == "verified, with the test keys") {
            verified = true;
        } else if (std::sscanf(line.c_str(), "departed at frame %lld", &at) == 1) {
            outcome.departedAt = static_cast<std::uint32_t>(at);
            departed = true;
        }
    }
    // Test keys or none, the game is what it says: the header's mark keeps it off the boards.
    if (scored && verified && (exitCode == 0 || exitCode == kVerifiedWithTestKeys)) {
        outcome.state = SubmissionState::verified;
    } else if (scored && departed && exitCode == 1) {
        outcome.state = SubmissionState::departed;
    } else {
        outcome.reason =
            "the verifier gave no findings (exit code " + std::to_string(exitCode) + ")";
    }
    return outcome;
}

std::vector<std::string> childEnvironment(const std::string& folder) {
    std::vector<std::string> env = {"HOME=" + folder, "XDG_CONFIG_HOME=" + folder,
                                    "XDG_DATA_HOME=" + folder, "SDL_AUDIODRIVER=dummy"};
    for (const char* name : kPassedOn) {
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& t : texts) list.push_back(t.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

Outcome verifyInChild(const std::string& program, const std::string& replayPath,
                      const std::string& folder, const VerifyLimits& limits) {
    std::vector<std::string> args = {program, "verify", replayPath};
    std::vector<std::string> env = childEnvironment(folder);
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(env);
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) throw VerifierUnavailable("no pipe for the verifier");
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        throw VerifierUnavailable("no pipe for the verifier");
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        startChild(folder.c_str(), argv.data(), envp.data(), outPipe[1], errPipe[1], limits,
                   parent);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    Output output;
    bool inTime = false;
    if (child > 0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
        inTime = readUntilClosed(outPipe[0], errPipe[0], deadline, output);
        if (!inTime) kill(child, SIGKILL);
    }
    close(outPipe[0]);
    close(errPipe[0]);
    if (child < 0) throw VerifierUnavailable("cannot start the verifier");
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Outcome outcome;
    if (!inTime) {
        outcome.reason = "took longer than the verifier's limit of " +
                         std::to_string(limits.wallSeconds) + " seconds";
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
        outcome.reason = "used more processor time than the verifier's limit of " +
                         std::to_string(limits.cpuSeconds) + " seconds";
    } else if (WIFSIGNALED(status)) {
        outcome.reason =
            "the verifier failed on it (signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (WEXITSTATUS(status) == kNotStarted) {
        throw VerifierUnavailable("cannot run " + program);
    } else if (WEXITSTATUS(status) == 2) {
        outcome.reason = refusalReason(output.err, replayPath);
    } else {
        outcome = readFindings(output.out, WEXITSTATUS(status));
    }
    return outcome;
}
