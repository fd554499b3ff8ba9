#pragma once
// What the score server's tests share: a folder of their own, the build's demo replays and
// forgeries of them, the server and the verifier as programs, and a PostgreSQL server of the
// test's own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// A fresh folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The attract demo the build recorded for `scene`: a game that verifies.
std::vector<std::uint8_t> demoReplay(int scene);
// The demo with its recorded score raised, written again with a good checksum.
std::vector<std::uint8_t> forgedScore(int scene);
// The pilot's first level of scene 1 eagle, recorded in `folder` as the challenge of `seed`.
std::vector<std::uint8_t> challengeGame(std::uint32_t seed, const std::filesystem::path& folder);
// The same with the energy test keys held a moment: a game they changed.
std::vector<std::uint8_t> testKeysGame(const std::filesystem::path& folder);
// The replay with another challenge seed in its header, its level seeds kept.
std::vector<std::uint8_t> otherChallengeSeed(const std::vector<std::uint8_t>& replay);
std::string asText(const std::vector<std::uint8_t>& bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);

// A program started without a shell; stopped (SIGTERM, then waited for) at the end.
class ChildProgram {
public:
    explicit ChildProgram(const std::vector<std::string>& args);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The first line it wrote that starts with `start`, waiting for it up to 20 seconds.
    std::string lineStartingWith(const std::string& start);
    // Sends `signal` and waits for the end; the exit status as waitpid gives it.
    int stop(int signal);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

// oru-vek-scores serve on 127.0.0.1, any free port, with these further options.
class ScoreServer {
public:
    ScoreServer(const std::filesystem::path& store, std::vector<std::string> options);
    int port() const { return port_; }
    int kill(int signal) { return program_.stop(signal); }

private:
    ChildProgram program_;
    int port_ = 0;
};

// oru-vek-scores's options for the verifier: the program, and no memory limit under the
// sanitizers, which reserve more than any limit.
std::vector<std::string> verifierOptions(const std::string& program = ORUVEK_REPLAY);

// A PostgreSQL server of the test's own in a temporary folder, run as a user other than
// root, reached only through a socket in that folder; stopped and removed at the end.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;
    // The libpq connection string; empty when PostgreSQL is not installed.
    const std::string& connection() const { return connection_; }
    // Stops the server, dropping every connection, and starts it again.
    bool restart();

private:
    TempFolder folder_;
    std::string bin_;
    std::string connection_;
};
