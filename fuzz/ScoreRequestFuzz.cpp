// The score server's request handling: a method, a path, a query and a body of fuzzed bytes
// answered by the score service on a store in memory, whose queue is verified now and then so
// that the boards and pages fill. Every answer has a known status, and every JSON answer
// parses.
#include "server/ScoreService.h"
#include "server/SqlStore.h"
#include "server/SqliteDatabase.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

SqlStore& store() {
    static SqlStore s(std::make_unique<SqliteDatabase>(":memory:"), SqliteDatabase::dialect());
    return s;
}

ScoreService& service() {
    static ScoreService s(store(), [] {
        ServiceLimits limits;
        limits.queue = 64;
        limits.perMinute = 1'000'000;
        return limits;
    }());
    return s;
}

// Takes the text up to the next newline.
std::string line(const char*& at, const char* end) {
    const char* start = at;
    while (at < end && *at != '\n') ++at;
    std::string text(start, at);
    if (at < end) ++at;
    return text;
}

void verifyQueue() {
    while (const auto claim = store().claim(60)) {
        const auto status = store().status(claim->id);
        const auto state =
            claim->id % 3 == 0 ? SubmissionState::departed : SubmissionState::verified;
        store().finish(*claim, {state, status->claim.score, status->claim.frames, 60, ""});
    }
}

} // namespace

// Input: a byte choosing the method, then the path, the query's name and its other key and
// value each up to a newline, then the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* kMethods[] = {"GET", "POST", "HEAD", "PUT", "DELETE"};
    static const std::set<int> kStatuses = {200, 202, 400, 404, 405, 413, 422, 429, 503};
    static unsigned calls = 0;
    if (size == 0) return 0;
    const char* at = reinterpret_cast<const char*>(data) + 1;
    const char* end = reinterpret_cast<const char*>(data) + size;
    ApiRequest request;
    request.method = kMethods[data[0] % 5];
    request.path = line(at, end);
    request.query["name"] = line(at, end);
    const std::string key = line(at, end);
    request.query[key] = line(at, end);
    request.body.assign(at, end);
    request.address = "127.0.0.1";
    const ApiResponse answer = service().answer(request);
    if (!kStatuses.contains(answer.status)) std::abort();
    if (answer.contentType == kJson && !nlohmann::json::accept(answer.body)) std::abort();
    if (++calls % 16 == 0) verifyQueue();
    return 0;
}
