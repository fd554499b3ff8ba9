/*
 * Answers each request from its method and path. The public entry turns exceptions into error
 * answers; inside it the router splits the path and hands over to one handler per kind of address.
 * Handlers read and write through the store, which holds the submissions and the week's seed,
 * while the rate limit lives in this object and so counts for this process alone. An upload passes
 * its checks, is queued and gets an address to poll; the verdict arrives in the store later from a
 * verifier.
 */
#include "server/ScoreService.h"

#include "server/GameNames.h"
#include "server/Json.h"
#include "server/PageFiles.h"
#include "server/Pages.h"
#include "server/PlayerName.h"
#include "server/ReplayIntake.h"
#include "server/Week.h"

#include <charconv>
#include <ctime>
#include <random>
#include <span>
#include <vector>

namespace {

// Shown at the bare address, and with the week's seed added at a bare /challenge.
const BoardKey kFirstBoard{1, 1, 2, {}};

std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

ApiResponse jsonError(int status, const std::string& message) {
    return answerWith(status, kJson, JsonObject().text("error", message).str());
}

ApiResponse tryLater(const std::string& message) {
    ApiResponse r = jsonError(503, message);
    r.headers["Retry-After"] = "60";
    return r;
}

// Splits at the slashes, skipping the first character as the leading slash. "/api/boards/" gives
// "api" and "boards", since one empty last part is dropped, and "/" gives no parts. An empty part
// in the middle is kept, so a doubled slash does not match the plain address.
std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 1;
    while (at <= path.size()) {
        // The last part has no slash after it; the minimum turns npos into the end of the path,
        // which also ends the loop.
        const std::size_t slash = std::min(path.find('/', at), path.size());
        parts.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

// Takes the whole text or nothing: "12" is 12, while "", "12a", "+12", "0", "-3" and a number too
// large for 64 bits give nullopt. Callers answer all of these as an unknown submission.
std::optional<std::int64_t> idFrom(const std::string& text) {
    std::int64_t id = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (fault != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

// Places are numbered by position, so the rows must arrive best first, as the store returns them.
// The same counter tells whether a comma is due.
std::string boardRowsJson(const std::vector<BoardRow>& rows) {
    std::string list = "[";
    int place = 0;
    for (const BoardRow& r : rows) {
        if (place > 0) list += ",";
        list += JsonObject()
                    .number("place", ++place)
                    .number("id", r.id)
                    .text("name", r.name)
                    .number("score", r.score)
                    .number("frames", r.frames)
                    .text("date", dateText(r.receivedAt))
                    .text("replay", "/replays/" + std::to_string(r.id) + ".replay")
                    .str();
    }
    return list + "]";
}

} // namespace

ScoreService::ScoreService(Store& store, ServiceLimits limits)
    : store_(store), limits_(limits), rateLimit_(limits.perMinute) {}

// The handlers are tried in order: a store failure is worth repeating and becomes a 503 with
// Retry-After, and other standard exceptions become a 500.
ApiResponse ScoreService::answer(const ApiRequest& request) {
    try {
        return route(request);
    } catch (const StoreError& e) {
        return tryLater(std::string("the store is not available: ") + e.what());
    } catch (const std::exception& e) {
        return jsonError(500, std::string("the server failed: ") + e.what());
    }
}

ApiResponse ScoreService::route(const ApiRequest& request) {
    const auto parts = pathParts(request.path);
    // Matches only the beginning of the path; where more parts would be wrong, the caller compares
    // parts.size() as well.
    const auto is = [&](std::initializer_list<const char*> start) {
        if (parts.size() < start.size()) return false;
        std::size_t i = 0;
        for (const char* p : start) {
            if (parts[i++] != p) return false;
        }
        return true;
    };
    if (request.method == "POST") {
        if (parts.size() == 2 && is({"api", "submissions"})) return submit(request);
        return jsonError(405, "only replays are sent here, to /api/submissions");
    }
    // HEAD takes the same route as GET and gets the same answer built.
    if (request.method != "GET" && request.method != "HEAD") {
        return jsonError(405, "this server answers GET and POST");
    }
    // Needs exactly three parts from `at` to the end, so /boards/1/1/2 can name a board, and a
    // shorter or longer path cannot.
    const auto boardAt = [&](std::size_t at) -> std::optional<BoardKey> {
        if (parts.size() != at + 3) return std::nullopt;
        return boardFromPath(parts[at], parts[at + 1], parts[at + 2]);
    };
    if (parts.empty()) return boardHtml(kFirstBoard);
    if (parts.size() == 1 && parts[0] == "style.css") {
        return answerWith(200, "text/css; charset=utf-8", std::string(pageFile("style.css")));
    }
    if (is({"boards"})) {
        if (const auto key = boardAt(1)) return boardHtml(*key);
    } else if (is({"challenge"})) {
        // A bare /challenge takes the first board. A path that names no board becomes scene 0,
        // which serves as the mark for "none" and falls through to the 404 below.
        BoardKey key = parts.size() == 1 ? kFirstBoard : boardAt(1).value_or(BoardKey{0, 0, 0, {}});
        key.challengeSeed = currentChallengeSeed();
        if (key.scene != 0) return boardHtml(key);
    } else if (is({"submissions"}) && parts.size() == 2) {
        return submissionHtml(parts[1]);
    } else if (is({"replays"}) && parts.size() == 2) {
        return replayDownload(parts[1]);
    } else if (is({"api", "submissions"}) && parts.size() == 3) {
        return submissionState(parts[2]);
    } else if (is({"api", "boards"})) {
        if (const auto key = boardAt(2)) return boardJson(*key);
    } else if (is({"api", "challenge"})) {
        if (parts.size() == 2) return challengeJson();
        if (auto key = boardAt(2)) {
            key->challengeSeed = currentChallengeSeed();
            return boardJson(*key);
        }
    }
    // Also reached by known beginnings whose remainder matched nothing. Programs under /api get
    // the fault as JSON, browsers as a page.
    if (is({"api"})) return jsonError(404, "no such address");
    return answerWith(404, kHtml, errorPage("No such page."));
}

// The checks run from name to size, header, rate and queue. An upload refused for its name, size
// or header therefore does not use up the address's allowance, but one that meets a full queue has
// been counted.
ApiResponse ScoreService::submit(const ApiRequest& request) {
    std::string error;
    const auto name = request.query.find("name");
    const std::string player =
        checkPlayerName(name == request.query.end() ? "" : name->second, error);
    if (player.empty()) return jsonError(400, error);
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(request.body.data()),
                          request.body.size());
    // readReplayClaim checks the size too, but its refusals become 422; testing here first gives
    // an oversized body its own status, 413.
    if (bytes.size() > kMaxUploadBytes) return jsonError(413, "larger than any replay");
    const auto claim = readReplayClaim(bytes, error);
    if (!claim) return jsonError(422, "the replay is refused: " + error);
    if (!rateLimit_.allow(request.address, now())) {
        ApiResponse r = jsonError(429, "too many submissions from this address, try later");
        r.headers["Retry-After"] = "60";
        return r;
    }
    const auto id =
        store_.add({player, request.address, *claim, {bytes.begin(), bytes.end()}}, limits_.queue);
    // The store returns no id only when the queue is at its limit; its failures arrive as
    // StoreError.
    if (!id) return tryLater("the queue is full, try later");
    // 202 because the replay is only queued: the client follows the url to learn the verdict.
    ApiResponse r = answerWith(202, kJson,
                               JsonObject()
                                   .number("id", *id)
                                   .text("state", stateName(SubmissionState::queued))
                                   .text("url", "/api/submissions/" + std::to_string(*id))
                                   .str());
    r.headers["Location"] = "/api/submissions/" + std::to_string(*id);
    return r;
}

ApiResponse ScoreService::submissionState(const std::string& text) {
    const auto id = idFrom(text);
    // Text that is no id and an id not in the store end in the same 404.
    const auto status = id ? store_.status(*id) : std::nullopt;
    if (!status) return jsonError(404, "no such submission");
    JsonObject json;
    json.number("id", status->id)
        .text("name", status->name)
        .text("state", stateName(status->state))
        .text("board", boardPath(status->claim.board))
        .number("claimed_score", status->claim.score)
        .number("attempts", status->attempts);
    // These two states carry figures from the verifier's own play. In the others only the claimed
    // score is given, so that it cannot be taken for a checked one.
    if (status->state == SubmissionState::verified || status->state == SubmissionState::departed) {
        json.number("score", status->outcome.score).number("frames", status->outcome.frames);
    }
    if (status->state == SubmissionState::verified) {
        // A game can be verified and still have no place, because its header marked it as off the
        // boards.
        json.text("on_board", status->claim.offBoard ? "no" : "yes");
    }
    if (status->state == SubmissionState::departed) {
        json.number("departed_at", status->outcome.departedAt);
    }
    if (status->state == SubmissionState::refused) json.text("reason", status->outcome.reason);
    return answerWith(200, kJson, json.str());
}

ApiResponse ScoreService::boardJson(const BoardKey& key) {
    return answerWith(200, kJson,
                      JsonObject()
                          .text("board", boardPath(key))
                          .raw("places", boardRowsJson(store_.board(key, limits_.boardLength)))
                          .str());
}

ApiResponse ScoreService::challengeJson() {
    const std::int64_t week = weekOf(now());
    return answerWith(200, kJson,
                      JsonObject()
                          .number("week", week)
                          .text("starts", weekStart(week))
                          .number("seed", currentChallengeSeed())
                          .str());
}

// Splits at the first dot, so "12.replay" means submission 12, while "12" and "12.old.replay" are
// not found.
ApiResponse ScoreService::replayDownload(const std::string& file) {
    const auto dot = file.find('.');
    const auto id = dot == std::string::npos || file.substr(dot) != ".replay"
                        ? std::nullopt
                        : idFrom(file.substr(0, dot));
    // The store hands out verified replays only; a queued or refused one looks the same here as
    // one that does not exist.
    const auto bytes = id ? store_.verifiedReplay(*id) : std::nullopt;
    if (!bytes) return jsonError(404, "no verified replay of that number");
    ApiResponse r =
        answerWith(200, "application/octet-stream", std::string(bytes->begin(), bytes->end()));
    r.headers["Content-Disposition"] =
        "attachment; filename=\"oru-vek-" + std::to_string(*id) + ".replay\"";
    return r;
}

// Serves both kinds of board. The key's seed decides: without one the page keeps the ordinary
// title, prefix and note, with one they are replaced so that the links to other boards stay within
// the challenge.
ApiResponse ScoreService::boardHtml(const BoardKey& key) {
    BoardPage page{boardTitle(key),
                   key,
                   "/boards/",
                   "The best verified game of each name.",
                   store_.board(key, limits_.boardLength),
                   store_.recent(limits_.recentShown)};
    if (key.challengeSeed) {
        const std::int64_t week = weekOf(now());
        page.title = "Challenge of the week from " + weekStart(week) + ": " + boardTitle(key);
        page.choicesPrefix = "/challenge/";
        page.note = "Only games started as this week's challenge, seed " +
                    std::to_string(*key.challengeSeed) + ": every player meets the same aliens.";
    }
    return answerWith(200, kHtml, boardPage(page));
}

ApiResponse ScoreService::submissionHtml(const std::string& text) {
    const auto id = idFrom(text);
    const auto status = id ? store_.status(*id) : std::nullopt;
    if (!status) {
        return answerWith(404, kHtml, errorPage("No such submission."));
    }
    return answerWith(200, kHtml, submissionPage(*status));
}

// Proposes a fresh random seed on each call, but the store keeps the first one stored for the week
// and returns that, so servers sharing a database agree. The generator is per thread because it is
// not made for concurrent use.
std::uint32_t ScoreService::currentChallengeSeed() {
    static thread_local std::mt19937 random{std::random_device{}()};
    return store_.challengeSeed(weekOf(now()), static_cast<std::uint32_t>(random()));
}
