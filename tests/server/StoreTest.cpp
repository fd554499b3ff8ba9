// The store on both back ends: the bounded queue, claims under leases that run out, outcomes
// recorded once, the boards (best of each name, off-board games and challenges apart) and the
// week's seed.
#include "server/PostgresDatabase.h"
#include "server/SqlStore.h"
#include "server/SqliteDatabase.h"
#include "tests/server/ScoreFixtures.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Puts the same demands on the store with SQLite and with PostgreSQL beneath it, calling it
// directly. One PostgreSQL server is shared by the whole suite, while each test gets a new
// database or file, so no test sees another's rows. Helpers add a game, carry it through claim and
// finish, and list a board as short strings. A submission waits in the queue, is held under a
// lease by one claim, and ends in a final state that a later finish cannot change.
enum class Backend { sqlite, postgres };

// Set once for the suite before its first test and deleted after the last; the tests only borrow
// it.
PostgresServer* postgres = nullptr;

class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    static void SetUpTestSuite() { postgres = new PostgresServer; }
    static void TearDownTestSuite() {
        delete postgres;
        postgres = nullptr;
    }

    void SetUp() override {
        if (GetParam() == Backend::sqlite) {
            store_ = std::make_unique<SqlStore>(
                std::make_unique<SqliteDatabase>((folder_.path() / "scores.db").string()),
                SqliteDatabase::dialect());
            return;
        }
        if (postgres->connection().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
        // A database of each test's own.
        static int databases = 0;
        // The counter lives as long as the program, giving store1, store2 and so on, because
        // creating a database under a name already in use fails.
        const std::string name = "store" + std::to_string(++databases);
        // Made through a short-lived connection that closes at the end of this statement. The name
        // is joined into the text because PostgreSQL takes no parameters in CREATE DATABASE.
        PostgresDatabase(postgres->connection()).run("CREATE DATABASE " + name, {});
        store_ = std::make_unique<SqlStore>(
            std::make_unique<PostgresDatabase>(postgres->connection() + " dbname=" + name),
            PostgresDatabase::dialect());
    }

    std::int64_t add(const std::string& name, std::int32_t score, BoardKey board = {},
                     bool offBoard = false) {
        const NewSubmission s{name, "127.0.0.1", {board, offBoard, score, 1000}, {1, 2, 3}};
        // A full queue would give an empty result, and value() would then throw; the limit of 1000
        // is far above what a test adds.
        return store_->add(s, 1000).value();
    }

    // Adds a game and records it verified with its score.
    std::int64_t verified(const std::string& name, std::int32_t score, BoardKey board = {},
                          bool offBoard = false) {
        const std::int64_t id = add(name, score, board, offBoard);
        // claim takes the oldest waiting game, so this helper works only while nothing else is
        // queued. The check on the id catches a test that breaks this.
        const auto claim = store_->claim(60);
        EXPECT_EQ(claim->id, id);
        EXPECT_TRUE(store_->finish(*claim, {SubmissionState::verified, score, 1000, 0, ""}));
        return id;
    }

    std::vector<std::string> names(const BoardKey& key) {
        std::vector<std::string> list;
        for (const auto& row : store_->board(key, 10)) {
            list.push_back(row.name + " " + std::to_string(row.score));
        }
        return list;
    }

    TempFolder folder_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, QueueTakesNoMoreThanItsLimitAndFreesAPlaceOnceVerified) {
    const NewSubmission s{"ann", "127.0.0.1", {}, {1}};
    ASSERT_TRUE(store_->add(s, 2));
    ASSERT_TRUE(store_->add(s, 2));
    EXPECT_FALSE(store_->add(s, 2));
    const auto claim = store_->claim(60);
    // The limit counts games queued and games being verified: with one of each it is still 2 of 2,
    // and only the finish below frees a place.
    EXPECT_FALSE(store_->add(s, 2)) << "a replay being verified still holds its place";
    store_->finish(*claim, {SubmissionState::departed, 5, 10, 7, ""});
    EXPECT_TRUE(store_->add(s, 2));
    const auto status = store_->status(claim->id);
    EXPECT_EQ(status->state, SubmissionState::departed);
    EXPECT_EQ(status->outcome.departedAt, 7u);
}

TEST_P(StoreTest, ClaimsTakeTheOldestAndEachOnlyOnceWhileTheLeaseHolds) {
    const auto first = add("ann", 10);
    const auto second = add("bob", 20);
    const auto a = store_->claim(60);
    const auto b = store_->claim(60);
    EXPECT_EQ(a->id, first);
    EXPECT_EQ(b->id, second);
    EXPECT_EQ(a->replay, (std::vector<std::uint8_t>{1, 2, 3}));
    // Both games are held for 60 seconds, so a third claim comes back empty instead of giving one
    // out twice.
    EXPECT_FALSE(store_->claim(60));
}

TEST_P(StoreTest, ALeaseThatRanOutIsTakenAgainAndTheFirstVerifierCannotFinish) {
    const auto id = add("ann", 10);
    const auto dead = store_->claim(1);
    // Waits over two full seconds for a lease of one, so it has run out even if times are counted
    // in whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const auto again = store_->claim(60);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, id);
    EXPECT_EQ(again->attempts, 2);
    // Both claims carry the same id, so the store must also tell which of them is current;
    // otherwise this late refusal would replace the verdict of the second verifier.
    EXPECT_FALSE(store_->finish(*dead, {SubmissionState::refused, 0, 0, 0, "late"}));
    EXPECT_TRUE(store_->finish(*again, {SubmissionState::verified, 10, 1000, 0, ""}));
    // Even the rightful claim is used up by its first finish, and the status below still says
    // verified.
    EXPECT_FALSE(store_->finish(*again, {SubmissionState::refused, 0, 0, 0, "twice"}));
    const auto status = store_->status(id);
    EXPECT_EQ(status->state, SubmissionState::verified);
    EXPECT_EQ(status->attempts, 2);
}

TEST_P(StoreTest, AReplayItsVerifiersKeepDyingOnIsRefused) {
    const auto id = add("ann", 10);
    // Each lease runs out at the second's end.
    for (int i = 0; i < Store::kVerifyAttempts; ++i) {
        // A lease of zero seconds stands for a verifier that dies at once. Each turn uses up one
        // attempt, and the sleep of just over a second lets the lease end before the next claim.
        ASSERT_TRUE(store_->claim(0));
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    }
    // No attempts are left, so the game is not given out again but is closed as refused, with the
    // count in its reason.
    EXPECT_FALSE(store_->claim(60));
    const auto status = store_->status(id);
    EXPECT_EQ(status->state, SubmissionState::refused);
    EXPECT_EQ(status->outcome.reason, "the verifier stopped on it 3 times");
}

TEST_P(StoreTest, BoardsHoldTheBestVerifiedGameOfEachNameOnTheirOwnList) {
    const BoardKey hard{1, 1, 3, {}};
    const BoardKey challenge{1, 1, 2, 77};
    // The fourth value is the challenge seed: 77 and 78 are different boards although level, ship
    // and difficulty are the same.
    verified("ann", 300);
    verified("bob", 500);
    verified("ann", 700);
    verified("ann", 100);
    verified("cid", 500);
    verified("dee", 900, {}, true);
    verified("eve", 800, hard);
    verified("fay", 950, challenge);
    verified("gus", 50, BoardKey{1, 1, 2, 78});
    const auto departed = add("hal", 999);
    // All games before it are finished, so this claim gets hal. ivy is added only afterwards and
    // stays waiting.
    const auto claim = store_->claim(60);
    store_->finish(*claim, {SubmissionState::departed, 999, 1000, 60, ""});
    EXPECT_EQ(claim->id, departed);
    add("ivy", 990);

    // ann has 300, 700 and 100 and appears once with 700; bob and cid tie at 500, and bob, who
    // came first, stands above. Missing are dee (900, off the boards), hal (999, departed) and ivy
    // (990, not yet verified), who would all have ranked higher.
    EXPECT_EQ(names({}), (std::vector<std::string>{"ann 700", "bob 500", "cid 500"}));
    EXPECT_EQ(names(hard), (std::vector<std::string>{"eve 800"}));
    EXPECT_EQ(names(challenge), (std::vector<std::string>{"fay 950"}));
    // The limit cuts the list of three names down to its first two.
    EXPECT_EQ(store_->board({}, 2).size(), 2u);
}

TEST_P(StoreTest, OnlyVerifiedReplaysAreDownloaded) {
    const auto shown = verified("ann", 10);
    const auto waiting = add("bob", 10);
    EXPECT_EQ(store_->verifiedReplay(shown), (std::vector<std::uint8_t>{1, 2, 3}));
    // A waiting game and an unknown id give the same empty result.
    EXPECT_FALSE(store_->verifiedReplay(waiting));
    EXPECT_FALSE(store_->verifiedReplay(12345));
}

TEST_P(StoreTest, TheFirstSeedProposedForAWeekStays) {
    EXPECT_EQ(store_->challengeSeed(2973, 11), 11u);
    // The second proposal for week 2973 is ignored and the stored 11 comes back, so callers must
    // use the returned seed and not their own.
    EXPECT_EQ(store_->challengeSeed(2973, 22), 11u);
    // Four billion is above 2,147,483,647, the largest signed 32-bit number, so this fails if a
    // seed is kept in a signed 32-bit column.
    EXPECT_EQ(store_->challengeSeed(2974, 4'000'000'000u), 4'000'000'000u);
}

TEST_P(StoreTest, NamesAndRepliesKeepEveryByte) {
    // Holds two-byte UTF-8 letters, markup and single quotes; the quotes would break a statement
    // that had the name pasted into its text.
    const std::string name = "<b>\xc3\xa9l\xc3\xa8ve</b> & 'co'";
    // A zero at the start and at the end would be lost if the replay were handled as a C string.
    const NewSubmission s{name, "::1", {}, {0, 255, 0}};
    const auto id = store_->add(s, 10).value();
    EXPECT_EQ(store_->status(id)->name, name);
    EXPECT_EQ(store_->claim(60)->replay, (std::vector<std::uint8_t>{0, 255, 0}));
}

TEST_P(StoreTest, AStoreWhoseDatabaseRestartedFailsOneCallAndThenWorks) {
    if (GetParam() == Backend::sqlite) GTEST_SKIP() << "a SQLite file never goes away";
    const auto id = add("ann", 10);
    // The game was added before the restart, so the check at the end shows both that the row
    // survived and that the store connected again.
    ASSERT_TRUE(postgres->restart());
    // Either outcome is accepted for this first call: it may throw or it may work. The call after
    // it has to succeed.
    try {
        store_->status(id);
    } catch (const StoreError&) {
        // The dropped connection shows at the first statement.
    }
    EXPECT_EQ(store_->status(id)->name, "ann");
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::sqlite, Backend::postgres),
                         [](const auto& backend) {
                             return backend.param == Backend::sqlite ? "sqlite" : "postgres";
                         });

} // namespace
