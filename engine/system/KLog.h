#pragma once
#include <cstdint>
#include <cstdio>

// The engine's log. Only mode 1 opens its four files; the game creates it with mode 2, so it
// stays silent and writes nothing.
class KLog {
public:
    explicit KLog(std::uint8_t mode);
    ~KLog();
    KLog(const KLog&) = delete;
    KLog& operator=(const KLog&) = delete;

    bool isOpen() const { return mode_ == 1; }

private:
    struct Stream {
        bool on;
        std::FILE* file;
    };
    std::uint8_t mode_;
    Stream infos_{false, nullptr};
    Stream errors_{true, nullptr};
    Stream fatals_{true, nullptr};
    Stream debug_{true, nullptr};
};
