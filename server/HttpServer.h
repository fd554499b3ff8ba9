#pragma once
// The score service on HTTP, through cpp-httplib: bodies past the replay limit are refused
// before they are read, compressed bodies are refused (a small request may not grow in the
// server), slow clients are cut off, and each request is answered by ScoreService.
#include "server/ScoreService.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

class HttpServer {
public:
    explicit HttpServer(ScoreService& service);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds to `host` and `port` (0: any free port); the port bound, or -1.
    int bind(const std::string& host, int port);
    // Answers requests until stop(); false when it could not.
    bool run();
    void stop();

private:
    std::unique_ptr<httplib::Server> server_;
};
