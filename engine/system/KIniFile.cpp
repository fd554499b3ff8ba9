/*
 * Loads a whole text into one zero-terminated buffer and answers each question by searching that
 * buffer afresh. A successful open must come first: without a text, find gives null, which the
 * readers turn into false or 0. getString and lineOf both start from find, and getInt reads
 * through getString, so they agree on which entry counts.
 */
#include "engine/system/KIniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool KIniFile::open(const char* path) {
    std::memset(path_, 0, sizeof path_);
    std::strncpy(path_, path, sizeof path_ - 1);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    text_.reset();
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    // An empty file counts as a failure, and the upper limit leaves room for the added terminator.
    if (length <= 0 || length > INT32_MAX - 1 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    const std::size_t got = std::fread(text.get(), 1, static_cast<std::size_t>(length), file);
    std::fclose(file);
    text[got] = '\0';
    text_ = std::move(text);
    return true;
}

const char* KIniFile::find(const char* section, const char* key) const {
    if (!text_) return nullptr;
    char pattern[256];
    std::snprintf(pattern, sizeof pattern, "[%s]", section);
    const char* header = std::strstr(text_.get(), pattern);
    if (!header) return nullptr;
    std::snprintf(pattern, sizeof pattern, "%s=", key);
    return std::strstr(header, pattern);
}

int KIniFile::lineOf(const char* section, const char* key) const {
    const char* found = find(section, key);
    if (!found) return 0;
    int line = 1;
    for (const char* at = text_.get(); at != found; ++at) line += *at == '\n';
    return line;
}

bool KIniFile::getString(const char* section, const char* key, char* out, int outSize) const {
    if (outSize <= 1) return false;
    std::memset(out, 0, static_cast<std::size_t>(outSize));
    const char* found = find(section, key);
    if (!found) return false;
    // Skips the key and its '='. The value then runs to the next '\r', so key "L1" in "L1=300\r\n"
    // gives "300"; with no '\r' left it takes the rest of the text.
    const char* value = found + std::strlen(key) + 1;
    const char* end = std::strchr(value, '\r');
    std::size_t length = end ? static_cast<std::size_t>(end - value) : std::strlen(value);
    if (length > static_cast<std::size_t>(outSize - 1))
        length = static_cast<std::size_t>(outSize - 1);
    std::memcpy(out, value, length);
    out[length] = '\0';
    return true;
}

std::int32_t KIniFile::getInt(const char* section, const char* key) const {
    char value[256];
    if (!getString(section, key, value, sizeof value)) return 0;
    const long number = std::strtol(value, nullptr, 10);
    // A value that does not start with a number has become 0 by now. Where long has 64 bits,
    // 3000000000 is held to INT32_MAX here.
    if (number > INT32_MAX) return INT32_MAX;
    if (number < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(number);
}
