// The server and its verifiers as programs on 127.0.0.1, on SQLite and on a PostgreSQL
// server of the test's own: a game sent reaches its board or is found out; a verifier killed
// in the middle of a replay leaves it to another, which verifies it once; a server killed
// while it writes has lost nothing it accepted; two verifiers sharing PostgreSQL never take
// the same replay.
#include "tests/server/ScoreFixtures.h"

#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Starts the score server and its verifiers as separate processes and watches them only through
// HTTP, once on SQLite and once on PostgreSQL. The parameter picks the database, and the fixture
// adds the same store options to server and verifier, so that they meet in one queue. Tests send
// replays, poll a submission until its state holds the expected text, then read boards and
// downloads. Submission numbers are taken to start at 1 in the order sent, which holds because
// each test has a store of its own.
enum class Backend { sqlite, postgres };

class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::postgres) {
            // Each PostgreSQL test makes its own server object. An empty connection string means
            // there is none to use, and skipping in SetUp keeps the test body from running.
            postgres_ = std::make_unique<PostgresServer>();
            if (postgres_->connection().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
        }
    }

    // The options naming the store, and `more`.
    std::vector<std::string> storeOptions(std::vector<std::string> more) const {
        // postgres_ stays null for SQLite, so the options then pass through unchanged and the
        // store folder alone says where the data is.
        if (postgres_) more.insert(more.end(), {"--postgres", postgres_->connection()});
        return more;
    }
    std::unique_ptr<ScoreServer> startServer(std::vector<std::string> more) {
        return std::make_unique<ScoreServer>(store_.path(), storeOptions(std::move(more)));
    }
    // Starts a verifier in its own process on the same store as the server. `program` is what it
    // runs to check a replay, which lets a test put a hanging script in its place.
    std::unique_ptr<ChildProgram> startVerifier(const std::string& program, int workers,
                                                std::vector<std::string> more = {}) {
        std::vector<std::string> args = {ORUVEK_SCORES, "verify",
                                         "--store",     store_.path().string(),
                                         "--verifiers", std::to_string(workers)};
        for (const auto& o : verifierOptions(program)) args.push_back(o);
        for (const auto& o : storeOptions(std::move(more))) args.push_back(o);
        return std::make_unique<ChildProgram>(args);
    }

    // Gives the status and body as one string, such as "202 {...}", so callers check the first
    // four characters. The name goes into the address unescaped, so it must be plain letters and
    // digits.
    static std::string send(int port, const std::string& name, const std::string& replay) {
        httplib::Client client("127.0.0.1", port);
        const auto r = client.Post(("/api/submissions?name=" + name).c_str(), replay,
                                   "application/octet-stream");
        return r ? std::to_string(r->status) + " " + r->body : "no answer";
    }
    static std::string get(int port, const std::string& path) {
        httplib::Client client("127.0.0.1", port);
        const auto r = client.Get(path.c_str());
        return r ? r->body : "";
    }
    // The submission's state once it holds `text`, or what it held after `seconds`.
    static std::string waitFor(int port, int id, const std::string& text, int seconds = 60) {
        std::string state;
        // Ten looks a second: the default 60 seconds makes 600 tries. The last body read is
        // returned even when the text never came, so a failed expectation can print it.
        for (int i = 0; i < seconds * 10; ++i) {
            state = get(port, "/api/submissions/" + std::to_string(id));
            if (state.find(text) != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return state;
    }

    std::unique_ptr<PostgresServer> postgres_;
    // The servers and verifiers are local variables of the tests, so they are gone before this
    // folder is removed.
    TempFolder store_;
    const std::string demo_ = asText(demoReplay(1));
};

TEST_P(ServerTest, AVerifiedGameReachesItsBoardAForgedOneDepartsAndATestKeyGameNone) {
    std::vector<std::string> options = verifierOptions();
    options.insert(options.end(), {"--verifiers", "2"});
    const auto server = startServer(options);
    EXPECT_EQ(send(server->port(), "ann", demo_).substr(0, 4), "202 ");
    EXPECT_EQ(send(server->port(), "bob", asText(forgedScore(1))).substr(0, 4), "202 ");
    EXPECT_EQ(send(server->port(), "cid", asText(testKeysGame(store_.path()))).substr(0, 4),
              "202 ");
    EXPECT_NE(waitFor(server->port(), 1, "\"verified\"").find("\"score\":200"), std::string::npos);
    EXPECT_NE(waitFor(server->port(), 2, "\"departed\"").find("\"departed_at\":"),
              std::string::npos);
    // The game played with the test keys is verified like the others; only its on_board field
    // tells that it is kept off the boards.
    const std::string testKeys = waitFor(server->port(), 3, "\"verified\"");
    EXPECT_NE(testKeys.find("\"on_board\":\"no\""), std::string::npos) << testKeys;
    const std::string board = get(server->port(), "/api/boards/1/eagle/normal");
    EXPECT_NE(board.find("\"name\":\"ann\",\"score\":200"), std::string::npos) << board;
    // Finding no bob or cid proves something only because the waits above saw both submissions
    // reach their final state.
    EXPECT_EQ(board.find("bob"), std::string::npos);
    EXPECT_EQ(board.find("cid"), std::string::npos);
    EXPECT_EQ(get(server->port(), "/replays/1.replay"), demo_);
}

TEST_P(ServerTest, TheChallengeBoardTakesOnlyThisWeeksGamesAndFollowingSeeds) {
    const auto server = startServer(verifierOptions());
    const std::string week = get(server->port(), "/api/challenge");
    const auto seed =
        static_cast<std::uint32_t>(std::stoul(week.substr(week.find("\"seed\":") + 7)));
    const auto thisWeek = challengeGame(seed, store_.path());
    EXPECT_EQ(send(server->port(), "ann", asText(thisWeek)).substr(0, 4), "202 ");
    // A challenge game with another seed, consistent in itself: it is verified, but must not
    // appear on this week's board.
    EXPECT_EQ(
        send(server->port(), "bob", asText(challengeGame(seed + 7, store_.path()))).substr(0, 4),
        "202 ");
    // Built from this week's game but with a challenge seed its levels do not follow, so it ends
    // refused, not merely off the board.
    EXPECT_EQ(send(server->port(), "cid", asText(otherChallengeSeed(thisWeek))).substr(0, 4),
              "202 ");
    EXPECT_NE(waitFor(server->port(), 1, "\"verified\"").find("\"verified\""), std::string::npos);
    EXPECT_NE(waitFor(server->port(), 2, "\"verified\"").find("\"verified\""), std::string::npos);
    EXPECT_NE(waitFor(server->port(), 3, "\"refused\"")
                  .find("its level seeds do not follow its challenge seed"),
              std::string::npos);
    const std::string challenge = get(server->port(), "/api/challenge/1/eagle/normal");
    EXPECT_NE(challenge.find("\"ann\""), std::string::npos) << challenge;
    EXPECT_EQ(challenge.find("\"bob\""), std::string::npos) << challenge;
    const std::string board = get(server->port(), "/api/boards/1/eagle/normal");
    // Challenge games stay apart from the ordinary board even when verified, so with nothing else
    // sent it has no places at all.
    EXPECT_NE(board.find("\"places\":[]"), std::string::npos) << board;
}

TEST_P(ServerTest, AReplayWhoseVerifierIsKilledIsVerifiedOnceLater) {
    // With no verifiers of its own the server leaves the replay queued until this test starts one.
    const auto server = startServer({"--verifiers", "0"});
    ASSERT_EQ(send(server->port(), "ann", demo_).substr(0, 4), "202 ");
    // A verifier whose child hangs, killed while it holds the replay: its lease (the time
    // limit's and a few seconds more) runs out, and the next verifier takes the replay.
    const fs::path hang = store_.path() / "hang";
    // The script ignores its arguments and outlasts the time limit. exec puts sleep in the shell's
    // place, so there is one process and not two.
    writeFile(hang, "#!/bin/sh\nexec sleep 60\n");
    // A file just written is normally not executable, and the verifier has to be able to run this
    // one.
    std::filesystem::permissions(hang, std::filesystem::perms::owner_all);
    auto dying = startVerifier(hang.string(), 1, {"--verify-seconds", "2"});
    // Waiting for this state makes sure the replay is held before the kill. The attempt is already
    // counted when the replay is taken, not when it is finished.
    EXPECT_NE(waitFor(server->port(), 1, "\"verifying\"").find("\"attempts\":1"),
              std::string::npos);
    // SIGKILL cannot be caught, so the verifier has no chance to hand the replay back; only the
    // end of the lease frees it.
    dying->stop(SIGKILL);
    const auto next = startVerifier(ORUVEK_REPLAY, 1);
    const std::string state = waitFor(server->port(), 1, "\"verified\"");
    // One attempt for the killed verifier and one for the next. A third would mean the replay was
    // taken again without need.
    EXPECT_NE(state.find("\"attempts\":2"), std::string::npos) << state;
    EXPECT_NE(state.find("\"score\":200"), std::string::npos) << state;
}

TEST_P(ServerTest, AServerKilledWhileItWritesHasLostNothingItAccepted) {
    // Eight clients send from one address and nothing empties the queue, so both limits are raised
    // far above what the test can reach; otherwise submissions would be turned away.
    auto server = startServer({"--verifiers", "0", "--per-minute", "100000", "--queue", "100000"});
    const int port = server->port();
    std::mutex mutex;
    std::vector<int> accepted;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&] {
            while (!stop) {
                const std::string answer = send(port, "ann", demo_);
                // Anything but a 202 was not accepted and is not counted. After the kill this is
                // "no answer", and the loop goes on until stop is set.
                if (!answer.starts_with("202 ")) continue;
                const std::lock_guard lock(mutex);
                // In {"id":1,"state":...} the key is found at position 1 and is 5 characters long,
                // so stoi reads from position 6 and stops at the comma.
                accepted.push_back(std::stoi(answer.substr(answer.find("\"id\":") + 5)));
            }
        });
    }
    // Killed once it has accepted a few, while the clients go on writing.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The clients append to the same vector. The lock is taken after the sleep and released at
        // the end of each turn, so they are not held up while this thread sleeps.
        const std::lock_guard lock(mutex);
        if (accepted.size() >= 20) break;
    }
    // The kill comes before stop is set, so that clients are still sending when the server dies.
    server->kill(SIGKILL);
    stop = true;
    // Once all clients have joined, accepted has no other user and is read below without the lock.
    for (auto& t : clients) t.join();
    ASSERT_GE(accepted.size(), 20u);
    // The new server opens the same store, again without verifiers, so each accepted submission
    // must still be exactly "queued".
    server = startServer({"--verifiers", "0"});
    for (const int id : accepted) {
        EXPECT_NE(get(server->port(), "/api/submissions/" + std::to_string(id)).find("\"queued\""),
                  std::string::npos)
            << "submission " << id << " was accepted and is lost";
    }
}

TEST_P(ServerTest, TwoVerifiersSharingTheStoreNeverTakeTheSameReplay) {
    // All 24 replays come from one address, so the limit per minute is raised to let them through.
    const auto server = startServer({"--verifiers", "0", "--per-minute", "1000"});
    constexpr int kReplays = 24;
    for (int i = 0; i < kReplays; ++i) {
        ASSERT_EQ(send(server->port(), "ann" + std::to_string(i), demo_).substr(0, 4), "202 ");
    }
    // Two processes with two workers each make four takers for one queue, started only once all
    // the replays are waiting in it.
    const auto first = startVerifier(ORUVEK_REPLAY, 2);
    const auto second = startVerifier(ORUVEK_REPLAY, 2);
    for (int id = 1; id <= kReplays; ++id) {
        const std::string state = waitFor(server->port(), id, "\"verified\"");
        EXPECT_NE(state.find("\"verified\""), std::string::npos) << state;
        // Each claim adds an attempt, so a replay taken by two workers would show 2 here even if
        // its verdict were right.
        EXPECT_NE(state.find("\"attempts\":1"), std::string::npos) << state;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerTest,
                         ::testing::Values(Backend::sqlite, Backend::postgres),
                         [](const auto& backend) {
                             return backend.param == Backend::sqlite ? "sqlite" : "postgres";
                         });

} // namespace
