#include "server/HttpServer.h"

#include "server/Json.h"
#include "server/ReplayIntake.h"

#include <httplib.h>

namespace {

// Threads answering requests; connections past them wait for one.
constexpr int kThreads = 16;
constexpr int kTimeoutSeconds = 5;
// Room past the replay for a request's other bytes.
constexpr std::size_t kMaxBody = kMaxUploadBytes + 1024;

void reply(const ApiResponse& answer, httplib::Response& res) {
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(answer.body, answer.contentType);
}

} // namespace

HttpServer::HttpServer(ScoreService& service) : server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_->set_payload_max_length(kMaxBody);
    server_->set_read_timeout(kTimeoutSeconds);
    server_->set_write_timeout(kTimeoutSeconds);
    server_->set_keep_alive_timeout(kTimeoutSeconds);
    server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_header("Content-Encoding")) return httplib::Server::HandlerResponse::Unhandled;
        reply(answerWith(
                  415, kJson,
                  JsonObject().text("error", "send the replay as it is, not compressed").str()),
              res);
        return httplib::Server::HandlerResponse::Handled;
    });
    const auto handler = [&service](const httplib::Request& req, httplib::Response& res) {
        ApiRequest request{req.method, req.path, {}, req.body, req.remote_addr};
        for (const auto& [name, value] : req.params) request.query.emplace(name, value);
        reply(service.answer(request), res);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    // Errors the library answers itself (a body too large, a request it cannot parse).
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* message = res.status == 413 ? "larger than any replay" : "a bad request";
        res.set_content(JsonObject().text("error", message).str(), "application/json");
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port) {
    if (port == 0) return server_->bind_to_any_port(host);
    return server_->bind_to_port(host, port) ? port : -1;
}

bool HttpServer::run() {
    return server_->listen_after_bind();
}

void HttpServer::stop() {
    server_->stop();
}
