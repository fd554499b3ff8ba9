#pragma once
// A request as the score service reads it, and its answer, apart from the HTTP library: the
// routes hand these over, and the tests and the fuzz target call the service with them.
#include <map>
#include <string>

struct ApiRequest {
    std::string method;
    // Without the query.
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
    // The peer's address, for the limit of submissions a minute.
    std::string address;
};

struct ApiResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::map<std::string, std::string> headers;
};

inline constexpr const char* kJson = "application/json";
inline constexpr const char* kHtml = "text/html; charset=utf-8";

inline ApiResponse answerWith(int status, const char* contentType, std::string body) {
    ApiResponse r;
    r.status = status;
    r.contentType = contentType;
    r.body = std::move(body);
    return r;
}
