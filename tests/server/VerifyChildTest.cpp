// The verifier's child process: the project's verifier finds a game verified (the test keys
// used or not), departed or refused; a child past its time, its processor time or writing a file is
// stopped and the replay refused; a verifier that cannot be run is the machine's fault, not the
// replay's.
#include "server/VerifyChild.h"

#include "tests/server/ScoreFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class VerifyChildTest : public ::testing::Test {
protected:
    VerifyChildTest() {
        fs::create_directories(run_);
        if (ORUVEK_SANITIZED) limits_.memoryBytes = 0;
    }

    Outcome verify(const std::string& replay, const std::string& program = ORUVEK_REPLAY) {
        writeFile(replayPath_, replay);
        return verifyInChild(program, replayPath_, run_, limits_);
    }

    // A stand-in verifier: a script of `body`.
    std::string script(const std::string& body) {
        const fs::path path = folder_.path() / "stand-in";
        writeFile(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    TempFolder folder_;
    const fs::path run_ = folder_.path() / "run";
    const fs::path replayPath_ = folder_.path() / "submission.replay";
    VerifyLimits limits_;
};

TEST_F(VerifyChildTest, TheVerifierFindsEachGameVerifiedDepartedOrRefused) {
    const std::string demo = asText(demoReplay(1));
    const Outcome good = verify(demo);
    EXPECT_EQ(good.state, SubmissionState::verified) << good.reason;
    EXPECT_EQ(good.score, 200);
    EXPECT_EQ(good.frames, 1105u);

    // The verifier says "verified, with the test keys": verified, and the header keeps it off
    // the boards.
    const Outcome testKeys = verify(asText(testKeysGame(folder_.path())));
    EXPECT_EQ(testKeys.state, SubmissionState::verified) << testKeys.reason;
    EXPECT_GT(testKeys.frames, 0u);

    const Outcome forged = verify(asText(forgedScore(1)));
    EXPECT_EQ(forged.state, SubmissionState::departed);
    EXPECT_GT(forged.departedAt, 0u);

    const struct {
        std::string replay;
        std::string reason;
    } refused[] = {
        {demo.substr(0, demo.size() / 2), "cut short"},
        {"not a replay at all", "not an Oru-Vek replay"},
    };
    for (const auto& r : refused) {
        const Outcome outcome = verify(r.replay);
        EXPECT_EQ(outcome.state, SubmissionState::refused);
        EXPECT_EQ(outcome.reason, r.reason);
    }
    EXPECT_TRUE(fs::is_empty(run_)) << "the verifier left files in its folder";
}

TEST_F(VerifyChildTest, AChildPastItsLimitsIsStoppedAndTheReplayRefused) {
    // Each case meets one limit long before the others, even on a busy machine.
    const struct {
        std::string body;
        int cpuSeconds, wallSeconds;
        std::string reason;
    } cases[] = {
        {"exec sleep 30", 60, 2, "took longer than the verifier's limit of 2 seconds"},
        {"while :; do :; done", 1, 60,
         "used more processor time than the verifier's limit of 1 seconds"},
        {"echo kept > kept.txt", 60, 60, "the verifier failed on it (signal 25)"},
    };
    for (const auto& c : cases) {
        limits_.cpuSeconds = c.cpuSeconds;
        limits_.wallSeconds = c.wallSeconds;
        const Outcome outcome = verify("", script(c.body));
        EXPECT_EQ(outcome.state, SubmissionState::refused) << c.body;
        EXPECT_EQ(outcome.reason, c.reason) << c.body;
    }
    EXPECT_FALSE(fs::exists(run_ / "kept.txt") && fs::file_size(run_ / "kept.txt") > 0);
}

TEST_F(VerifyChildTest, AVerifierThatCannotRunIsNoFaultOfTheReplay) {
    EXPECT_THROW(verify("", (folder_.path() / "missing").string()), VerifierUnavailable);
}

} // namespace
