// Sending from a terminal and from the game's side: `oru-vek-replay send` waits for the
// verdict and says it; the client names every fault (no server, not a score server, a
// refusal) in words, and the week's seed is the server's.
#include "game/app/AppState.h"
#include "game/scores/ReplaySend.h"
#include "game/scores/WeeklyChallenge.h"
#include "server/client/ScoreClient.h"
#include "tests/server/ScoreFixtures.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <thread>

namespace {

// Runs a score server on a fresh temporary store for each test and sends replays to it by three
// ways: the command-line program, the client functions, and the game's own sending. The fixture
// turns a program run into an exit code and a line of output, so the tests can compare both at
// once. The last two tests also go through the global theApp, whose settings outlive a test, so
// they set the server address themselves before relying on it and clear it afterwards.
class SendTest : public ::testing::Test {
protected:
    SendTest() : server_(store_.path(), verifierOptions()) {}

    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

    // oru-vek-replay send's exit code and the first line it printed starting with `start`.
    std::pair<int, std::string> sendFromTerminal(const std::string& file, const std::string& to,
                                                 const std::string& start) {
        ChildProgram tool({ORUVEK_REPLAY, "send", file, to, "--name", "ann"});
        const std::string line = tool.lineStartingWith(start);
        const int status = tool.stop(0);
        // The value from stop is a wait status, not an exit code; WEXITSTATUS takes the code out
        // of it.
        return {WEXITSTATUS(status), line};
    }

    // Declared before server_ because members are built in this order: the server is given the
    // folder's path when it starts, and is destroyed before the folder.
    TempFolder store_;
    ScoreServer server_;
};

TEST_F(SendTest, TheTerminalSendsAndWaitsForTheVerdict) {
    const std::string good = (store_.path() / "good.replay").string();
    const std::string forged = (store_.path() / "forged.replay").string();
    writeFile(good, asText(demoReplay(2)));
    writeFile(forged, asText(forgedScore(2)));
    EXPECT_EQ(sendFromTerminal(good, url(), "verified"),
              std::make_pair(0, std::string("verified, score 190")));
    const auto [status, line] = sendFromTerminal(forged, url(), "departed at frame ");
    // The exit code tells the outcomes apart: 0 for a verified replay, 1 for one that departed, 2
    // when no server answers.
    EXPECT_EQ(status, 1) << line;
    EXPECT_EQ(sendFromTerminal(good, "http://127.0.0.1:1", "").first, 2);
}

TEST_F(SendTest, EveryFaultIsNamed) {
    const auto demo = demoReplay(1);
    EXPECT_EQ(sendReplay(url(), "", demo).message, "a name is needed");
    // Two bytes are enough to reach the server and be refused there, so this message joins the
    // client's wording to the server's reason.
    EXPECT_EQ(sendReplay(url(), "ann", std::vector<std::uint8_t>{1, 2}).message,
              "the replay is refused: not an Oru-Vek replay");
    EXPECT_EQ(sendReplay("ftp://example", "ann", demo).message,
              "not a score server's address (http://host:port): ftp://example");
    EXPECT_TRUE(sendReplay("http://127.0.0.1:1", "ann", demo).message.starts_with("no answer"));
    EXPECT_EQ(submissionState(url(), 99).message, "no such submission");

    // A web server that is not a score server.
    httplib::Server other;
    // Answers each GET with status 200 and a page of HTML, so the client cannot go by the status
    // alone and has to judge the body.
    other.Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>hello</html>", "text/html");
    });
    // Binding before the thread starts makes the port number known here, in time for the request
    // below.
    const int port = other.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { other.listen_after_bind(); });
    const ScoreAnswer answer = submissionState("http://127.0.0.1:" + std::to_string(port), 1);
    // Stopping makes listen_after_bind return, without which join would wait forever. The join
    // comes before the check because a thread destroyed while still joinable ends the program.
    other.stop();
    serving.join();
    EXPECT_EQ(answer.message, "the server's answer is not a score server's (status 200)");
}

TEST_F(SendTest, TheWeeksSeedIsTheServers) {
    std::string error;
    const auto seed = weeklyChallengeSeed(url(), error);
    ASSERT_TRUE(seed) << error;
    EXPECT_EQ(weeklyChallengeSeed(url(), error), seed);
    EXPECT_FALSE(weeklyChallengeSeed("http://127.0.0.1:1", error));

    theApp.player.scoreServer = url();
    EXPECT_TRUE(fetchWeeklyChallenge(error)) << error;
    EXPECT_EQ(theApp.challengeSeed, seed);
    theApp.player.scoreServer.clear();
    // With no address the fetch fails and also drops the seed that the successful fetch above left
    // in theApp, so an old seed is not played by mistake.
    EXPECT_FALSE(fetchWeeklyChallenge(error));
    EXPECT_EQ(error, "the settings name no score server");
    EXPECT_FALSE(theApp.challengeSeed);
}

TEST_F(SendTest, TheGamesSendFollowsItsReplayToTheVerdict) {
    theApp.player.scoreServer.clear();
    EXPECT_FALSE(sendingOffered());
    theApp.player.scoreServer = url();
    theApp.player.playerName = "ann";
    EXPECT_TRUE(sendingOffered());
    const std::string good = (store_.path() / "good.replay").string();
    writeFile(good, asText(demoReplay(1)));
    const std::string bad = (store_.path() / "bad.replay").string();
    writeFile(bad, "not a replay");
    const struct {
        std::string file;
        std::string state;
    } cases[] = {
        {good, "verified, score 200"},
        {bad, "Not sent: not an Oru-Vek replay"},
    };
    for (const auto& c : cases) {
        ReplaySend send;
        send.start(c.file);
        EXPECT_FALSE(send.state().empty());
        // Looks every 100 ms for at most 600 turns, about a minute, so a verdict that never comes
        // fails the comparison below instead of hanging the test.
        for (int i = 0; i < 600 && send.busy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(send.state(), c.state);
    }
    // theApp is shared by the whole program, so the name and address set here are put back to
    // their defaults for whatever test runs next.
    theApp.player = PlayerSettings{};
}

} // namespace
