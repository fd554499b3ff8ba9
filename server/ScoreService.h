#pragma once
// What the server answers, apart from HTTP: the API (submissions, their states, the boards,
// the week's challenge), the replays to download and the web pages. Thin: it parses, checks
// the limits and calls the store.
#include "server/ApiMessage.h"
#include "server/RateLimit.h"
#include "server/Store.h"

#include <cstddef>

struct ServiceLimits {
    // Submissions waiting or being verified before new ones are told to try later.
    std::size_t queue = 1000;
    // Submissions an address may make a minute.
    int perMinute = 30;
    // Places on a board.
    int boardLength = 50;
    // Submissions shown under a board.
    int recentShown = 20;
};

class ScoreService {
public:
    ScoreService(Store& store, ServiceLimits limits);

    // Never throws: every fault is an answer with its status and a message.
    ApiResponse answer(const ApiRequest& request);

private:
    ApiResponse route(const ApiRequest& request);
    ApiResponse submit(const ApiRequest& request);
    ApiResponse submissionState(const std::string& id);
    ApiResponse boardJson(const BoardKey& key);
    ApiResponse challengeJson();
    ApiResponse replayDownload(const std::string& file);
    ApiResponse boardHtml(const BoardKey& key);
    ApiResponse submissionHtml(const std::string& id);
    std::uint32_t currentChallengeSeed();

    Store& store_;
    ServiceLimits limits_;
    RateLimit rateLimit_;
};
