#pragma once
// The API's answers: small JSON objects written field by field.
#include <cstdint>
#include <string>
#include <string_view>

class JsonObject {
public:
    JsonObject& text(std::string_view key, std::string_view value);
    JsonObject& number(std::string_view key, std::int64_t value);
    // `json` is already JSON (an object or an array).
    JsonObject& raw(std::string_view key, std::string_view json);
    std::string str() const { return body_ + "}"; }

private:
    void key(std::string_view key);
    std::string body_ = "{";
};

// A JSON string, quotes included.
std::string jsonString(std::string_view text);
