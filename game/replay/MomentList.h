#pragma once
// The input of every moment of a game, kept coded as the replay file holds it (before
// compression): each moment against the one before, and equal moments as one run, so that a
// wait of hours costs a few bytes. docs/replays.md gives the coding.
#include "engine/input/InputFrame.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class MomentList {
public:
    void push_back(const InputFrame& frame);
    std::uint32_t size() const { return count_; }
    // The coding of every moment so far.
    std::vector<std::uint8_t> coded() const;
    // The list `coded` holds, or nullopt when it is not the coding of exactly `count` moments.
    static std::optional<MomentList> fromCoded(std::vector<std::uint8_t> coded,
                                               std::uint32_t count);
    bool operator==(const MomentList& other) const;

    // Reads the moments in order.
    class Cursor {
    public:
        explicit Cursor(const MomentList& list);
        // The next moment; false once every moment has been read (or the coding is bad).
        bool next(InputFrame& frame);
        // Passes over what is left of the run the last moment read belongs to.
        void skipRun();
        std::uint32_t read() const { return read_; }
        bool atEnd() const { return at_ == list_.coded_.size(); }

    private:
        const MomentList& list_;
        std::size_t at_ = 0;
        std::uint32_t read_ = 0;
        std::uint32_t runLeft_ = 0;
        InputFrame frame_;
    };

private:
    void flushRun();

    std::vector<std::uint8_t> coded_;
    std::uint32_t count_ = 0;
    // The last moment coded, and how many equal ones follow it uncoded yet.
    InputFrame last_;
    std::uint32_t pendingRun_ = 0;
};
