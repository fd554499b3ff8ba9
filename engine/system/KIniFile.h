#pragma once
// Reads small INI texts whole and finds values by plain text search: the section header
// "[name]", then the first "key=" after it, anywhere up to the end of the text. There is no
// trimming and no table: the data files are written for exactly this search.
#include <cstdint>
#include <memory>

class KIniFile {
public:
    static constexpr int kPathSize = 260;

    bool open(const char* path);
    bool getString(const char* section, const char* key, char* out, int outSize) const;
    std::int32_t getInt(const char* section, const char* key) const;
    // The line (from 1) where the value getString finds begins; 0 when there is none.
    int lineOf(const char* section, const char* key) const;

    const char* path() const { return path_; }

private:
    // Where "key=" begins, or null.
    const char* find(const char* section, const char* key) const;

    char path_[kPathSize] = {};
    std::unique_ptr<char[]> text_;
};
