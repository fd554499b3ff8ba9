// The score service's answers, called as the HTTP routes call it: what a submission must be,
// the limits, the addresses it knows and the pages' escaping.
#include "server/ScoreService.h"
#include "server/SqlStore.h"
#include "server/SqliteDatabase.h"
#include "tests/server/ScoreFixtures.h"

#include <gtest/gtest.h>

namespace {

// Calls the score service directly, without a network, on a SQLite store in a temporary folder.
// Requests are built by hand with method, path, parameters, body and sender's address, so a test
// can play several senders and send names no browser would. No replay is really verified: a helper
// claims what is queued and records each claimed score as the verdict, after which boards and
// pages can be checked. Limits have to be set before the first request, since that request creates
// the service.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest()
        : store_(std::make_unique<SqliteDatabase>((folder_.path() / "scores.db").string()),
                 SqliteDatabase::dialect()) {}

    ApiResponse get(const std::string& path) {
        return service().answer({"GET", path, {}, "", "10.0.0.1"});
    }
    ApiResponse post(const std::string& name, const std::string& body,
                     const std::string& address = "10.0.0.1") {
        return service().answer({"POST", "/api/submissions", {{"name", name}}, body, address});
    }
    ScoreService& service() {
        // Built at first use, not in the constructor, so a test can change limits_ beforehand.
        if (!service_) service_ = std::make_unique<ScoreService>(store_, limits_);
        return *service_;
    }
    // Records every queued submission as verified with its claimed score.
    void verifyAll() {
        // Runs until claim finds nothing more in the queue. The claimed score is taken from the
        // status and never checked, so even a forged score reaches the board in these tests.
        while (const auto claim = store_.claim(60)) {
            const auto status = store_.status(claim->id);
            store_.finish(*claim, {SubmissionState::verified, status->claim.score,
                                   status->claim.frames, 0, ""});
        }
    }

    // Must stay ahead of store_, whose database file is opened inside this folder during
    // construction.
    TempFolder folder_;
    SqlStore store_;
    ServiceLimits limits_;
    std::unique_ptr<ScoreService> service_;
    const std::string demo_ = asText(demoReplay(1));
};

TEST_F(ServiceTest, AReplayIsQueuedUnderItsName) {
    // The spaces around the name are cut off before it is stored, as the status below shows with
    // "Ann".
    const ApiResponse r = post("  Ann  ", demo_);
    EXPECT_EQ(r.status, 202);
    EXPECT_EQ(r.body, R"({"id":1,"state":"queued","url":"/api/submissions/1"})");
    EXPECT_EQ(r.headers.at("Location"), "/api/submissions/1");
    EXPECT_EQ(get("/api/submissions/1").body,
              R"({"id":1,"name":"Ann","state":"queued","board":"1/eagle/normal",)"
              R"("claimed_score":200,"attempts":0})");
}

TEST_F(ServiceTest, BadSubmissionsAreRefusedWithTheirReason) {
    // Twenty bytes keep enough of the beginning to be known as a replay, so the reason is "cut
    // short" and not "not an Oru-Vek replay".
    const std::string cut = demo_.substr(0, 20);
    std::string otherFormat = demo_;
    // This byte belongs to the format number: with 9 in it, the refusal speaks of replay format 9.
    otherFormat[8] = 9;
    // Each row sits at the edge of a rule. 33 bytes is one more than a name may have, \xc3 starts
    // a UTF-8 character that never ends, and \xc0\xaf is an overlong form of "/". The last body is
    // 1,048,577 bytes, one past 1 MiB, and gets 413 although its content is no replay either, so
    // size outranks content.
    const struct {
        std::string name;
        std::string body;
        int status;
        std::string error;
    } cases[] = {
        {"", demo_, 400, "a name is needed"},
        {"   ", demo_, 400, "a name is needed"},
        {std::string(33, 'a'), demo_, 400, "a name has at most 32 bytes"},
        {"tab\there", demo_, 400, "a name is printable UTF-8 text"},
        {"bad\xc3", demo_, 400, "a name is printable UTF-8 text"},
        {"over\xc0\xaflong", demo_, 400, "a name is printable UTF-8 text"},
        {"ann", "", 422, "the replay is refused: empty"},
        {"ann", "random bytes, not a replay", 422, "the replay is refused: not an Oru-Vek replay"},
        {"ann", cut, 422, "the replay is refused: cut short"},
        {"ann", otherFormat, 422,
         "the replay is refused: replay format 9, this program reads format 2"},
        {"ann", std::string((1 << 20) + 1, 'x'), 413, "larger than any replay"},
    };
    for (const auto& c : cases) {
        const ApiResponse r = post(c.name, c.body);
        EXPECT_EQ(r.status, c.status) << c.name << " " << r.body;
        EXPECT_EQ(r.body, R"({"error":")" + c.error + R"("})") << c.name;
    }
    // A refusal must leave nothing behind in the store, not even a record of the attempt.
    EXPECT_TRUE(store_.recent(10).empty());
}

TEST_F(ServiceTest, AnAddressPastItsLimitAndAFullQueueAreToldToTryLater) {
    // Set before the first post, which builds the service.
    limits_.perMinute = 3;
    limits_.queue = 5;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(post("ann", demo_).status, 202);
    const ApiResponse limited = post("ann", demo_);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.headers.at("Retry-After"), "60");
    EXPECT_EQ(post("bob", demo_, "10.0.0.2").status, 202);
    EXPECT_EQ(post("cid", demo_, "10.0.0.3").status, 202);
    const ApiResponse full = post("dee", demo_, "10.0.0.4");
    EXPECT_EQ(full.status, 503);
    EXPECT_EQ(full.body, R"({"error":"the queue is full, try later"})");
    EXPECT_EQ(store_.recent(10).size(), 5u);
}

TEST_F(ServiceTest, UnknownAddressesAndMethodsAnswerPlainly) {
    // The store is empty, so even well-formed numbers give 404. A known path with the wrong method
    // gives 405 instead, whether or not the submission exists.
    const struct {
        std::string method;
        std::string path;
        int status;
    } cases[] = {
        {"GET", "/api/submissions/99", 404},
        {"GET", "/api/submissions/-1", 404},
        {"GET", "/api/submissions/1x", 404},
        {"GET", "/api/boards/3/eagle/normal", 404},
        {"GET", "/api/boards/1/owl/normal", 404},
        {"GET", "/replays/1.replay", 404},
        {"GET", "/replays/../scores.db", 404},
        {"GET", "/boards/1/eagle", 404},
        {"GET", "/nothing", 404},
        {"DELETE", "/api/submissions/1", 405},
        {"POST", "/boards/1/eagle/normal", 405},
        {"GET", "/api/challenge", 200},
        {"GET", "/", 200},
        {"GET", "/style.css", 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(service().answer({c.method, c.path, {}, "", "10.0.0.1"}).status, c.status)
            << c.method << " " << c.path;
    }
}

TEST_F(ServiceTest, VerifiedGamesReachTheirBoardAndPageWithNamesAsText) {
    post("<script>alert(1)</script>", demo_);
    // This game claims 1200 and verifyAll records it unchanged, which is where the score on the
    // board comes from.
    post("Bob & \"Co\"", asText(forgedScore(1)));
    verifyAll();
    const ApiResponse board = get("/api/boards/1/eagle/normal");
    // The same name is escaped for each format: JSON puts a backslash before the quotes and leaves
    // & alone, while the page below writes both as HTML entities.
    EXPECT_NE(board.body.find(R"("name":"Bob & \"Co\"","score":1200)"), std::string::npos)
        << board.body;
    const ApiResponse page = get("/boards/1/eagle/normal");
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    // Searches the whole page, so this also requires that the page has no plain script tag of its
    // own.
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    EXPECT_NE(page.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.body.find("Bob &amp; &quot;Co&quot;"), std::string::npos);
    const ApiResponse download = get("/replays/1.replay");
    EXPECT_EQ(download.body, demo_);
    EXPECT_EQ(download.contentType, "application/octet-stream");
}

TEST_F(ServiceTest, AGameWithTheTestKeysIsVerifiedButOnNoBoard) {
    // The verdict and the place on a board are separate: the state is "verified" and the board is
    // named, yet on_board is "no" and the board stays empty.
    post("ann", asText(testKeysGame(folder_.path())));
    verifyAll();
    EXPECT_NE(get("/api/submissions/1").body.find(R"("state":"verified","board":"1/eagle/normal")"),
              std::string::npos);
    EXPECT_NE(get("/api/submissions/1").body.find(R"("on_board":"no")"), std::string::npos);
    EXPECT_NE(get("/api/boards/1/eagle/normal").body.find(R"("places":[])"), std::string::npos);
    EXPECT_NE(get("/submissions/1").body.find("verified (not for the boards)"), std::string::npos);
}

TEST_F(ServiceTest, TheChallengeNamesOneSeedAWeekAndItsBoardTakesOnlyItsGames) {
    const ApiResponse first = get("/api/challenge");
    EXPECT_EQ(first.body, get("/api/challenge").body);
    const auto at = first.body.find("\"seed\":");
    const auto seed = static_cast<std::uint32_t>(std::stoul(first.body.substr(at + 7)));
    // Added straight to the store, since the one-byte replay would not get through the service.
    // The key {1, 1, 2} is the board 1/eagle/normal, and the fourth value is the challenge seed.
    store_.add({"ann", "", {{1, 1, 2, seed}, false, 500, 100}, {1}}, 10);
    // bob, with the next seed, and cid, with none, both score higher than ann, so their absence
    // cannot come from a low rank.
    store_.add({"bob", "", {{1, 1, 2, seed + 1}, false, 900, 100}, {1}}, 10);
    store_.add({"cid", "", {{1, 1, 2, {}}, false, 700, 100}, {1}}, 10);
    verifyAll();
    const ApiResponse board = get("/api/challenge/1/eagle/normal");
    EXPECT_NE(board.body.find("\"ann\""), std::string::npos);
    EXPECT_EQ(board.body.find("\"bob\""), std::string::npos);
    EXPECT_EQ(board.body.find("\"cid\""), std::string::npos);
    // The reverse must hold too: a challenge game does not show on the ordinary board of the same
    // level.
    EXPECT_EQ(get("/api/boards/1/eagle/normal").body.find("\"ann\""), std::string::npos);
}

} // namespace
