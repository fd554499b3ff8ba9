/*
 * Talks to a score server over HTTP and turns its JSON replies into a ScoreAnswer or a challenge
 * seed. Each public function first checks the address, then makes its request with a short-lived
 * client, and answerOf sorts the reply into no answer, foreign answer, error or success. A bad
 * address or a failed request comes back as a message for the user, not as an exception.
 */
#include "server/client/ScoreClient.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int kTimeoutSeconds = 10;

using Json = nlohmann::json;

// The timeouts apply separately to connecting, reading and writing, so a whole request may take
// longer than ten seconds.
std::unique_ptr<httplib::Client> clientFor(const std::string& server) {
    auto client = std::make_unique<httplib::Client>(server);
    client->set_connection_timeout(kTimeoutSeconds);
    client->set_read_timeout(kTimeoutSeconds);
    client->set_write_timeout(kTimeoutSeconds);
    return client;
}

// A missing key or a value of another type reads as empty, so an odd reply does not throw.
// contains must come first: indexing a const object with an absent key is undefined.
std::string text(const Json& json, const char* key) {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : "";
}

std::int64_t number(const Json& json, const char* key) {
    return json.contains(key) && json[key].is_number_integer() ? json[key].get<std::int64_t>() : 0;
}

// The answer to a request about a submission, from the server's JSON.
ScoreAnswer answerOf(const httplib::Result& result) {
    ScoreAnswer answer;
    if (!result) {
        answer.message = "no answer from the server (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    answer.status = result->status;
    // The false turns parse exceptions off; malformed text yields a discarded value, which fails
    // the is_object test below just as an HTML error page does.
    const Json json = Json::parse(result->body, nullptr, false);
    if (!json.is_object()) {
        answer.message = "the server's answer is not a score server's (status " +
                         std::to_string(result->status) + ")";
        return answer;
    }
    if (result->status >= 300) {
        answer.message = text(json, "error");
        if (answer.message.empty()) answer.message = "status " + std::to_string(result->status);
        return answer;
    }
    answer.ok = true;
    answer.id = number(json, "id");
    answer.state = text(json, "state");
    // The bare state serves for those not singled out below, such as "queued". A verified game
    // with score 1200 reads "verified, score 1200".
    answer.message = answer.state;
    if (answer.state == "verified") {
        answer.message += ", score " + std::to_string(number(json, "score"));
        if (text(json, "on_board") == "no") answer.message += " (not for the boards)";
    } else if (answer.state == "departed") {
        answer.message = "departed at frame " + std::to_string(number(json, "departed_at"));
    } else if (answer.state == "refused") {
        answer.message = "refused: " + text(json, "reason");
    }
    return answer;
}

// A server address the library can take: "http://host:port" or "https://host".
std::optional<ScoreAnswer> badAddress(const std::string& server) {
    if (server.starts_with("http://") || server.starts_with("https://")) {
        // This client is built only to let the library judge the address; no request is sent.
        if (clientFor(server)->is_valid()) return std::nullopt;
    }
    ScoreAnswer answer;
    answer.message = "not a score server's address (http://host:port): " + server;
    return answer;
}

} // namespace

ScoreAnswer sendReplay(const std::string& server, const std::string& name,
                       std::span<const std::uint8_t> replay) {
    if (auto bad = badAddress(server)) return *bad;
    const httplib::Params query = {{"name", name}};
    const std::string path = httplib::append_query_params("/api/submissions", query);
    return answerOf(clientFor(server)->Post(path.c_str(),
                                            reinterpret_cast<const char*>(replay.data()),
                                            replay.size(), "application/octet-stream"));
}

ScoreAnswer submissionState(const std::string& server, std::int64_t id) {
    if (auto bad = badAddress(server)) return *bad;
    return answerOf(clientFor(server)->Get(("/api/submissions/" + std::to_string(id)).c_str()));
}

std::optional<std::uint32_t> weeklyChallengeSeed(const std::string& server, std::string& error) {
    if (auto bad = badAddress(server)) {
        error = bad->message;
        return std::nullopt;
    }
    // The raw result is kept because ScoreAnswer has no field for the seed, so the body is parsed
    // again below. That is sound only after the ok test, which rules out a missing reply.
    const auto result = clientFor(server)->Get("/api/challenge");
    const ScoreAnswer answer = answerOf(result);
    if (!answer.ok) {
        error = answer.message;
        return std::nullopt;
    }
    const Json json = Json::parse(result->body, nullptr, false);
    const std::int64_t seed = number(json, "seed");
    // An absent seed reads as 0, which is itself a valid seed, so presence is tested separately.
    // The upper bound, 4294967295, is the largest value the cast below can keep.
    if (!json.contains("seed") || seed < 0 || seed > 0xFFFFFFFFll) {
        error = "the server named no challenge seed";
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(seed);
}
