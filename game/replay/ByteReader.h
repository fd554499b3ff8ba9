/*
 * Packs values into a byte vector and reads them back from a span. The writer appends to a vector
 * the caller owns and the reader only views its bytes, so both buffers must outlive them. Reads
 * must follow the order and widths of the writes, since no type marks are stored.
 */
#pragma once
// Little-endian numbers and bytes into a growing buffer, and out of a span with every read
// checked against what is left.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void byte(std::uint8_t v) { out_.push_back(v); }
    // Only the low sizeof(T) bytes are kept, so an int16 of -2 becomes FE FF.
    template <typename T> void number(T v) {
        auto u = static_cast<std::uint64_t>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

private:
    std::vector<std::uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    bool byte(std::uint8_t& v) {
        if (at_ >= in_.size()) return fail();
        v = in_[at_++];
        return true;
    }
    template <typename T> bool number(T& v) {
        // at_ never passes the size, so this subtraction cannot wrap.
        if (in_.size() - at_ < sizeof(T)) return fail();
        std::uint64_t u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) u |= std::uint64_t{in_[at_ + i]} << (8 * i);
        at_ += sizeof(T);
        v = static_cast<T>(u);
        return true;
    }
    bool bytes(std::size_t n, std::span<const std::uint8_t>& b) {
        if (in_.size() - at_ < n) return fail();
        b = in_.subspan(at_, n);
        at_ += n;
        return true;
    }
    std::size_t at() const { return at_; }
    bool done() const { return at_ == in_.size(); }

private:
    // Moving to the end makes later byte and number reads fail too; done() is then true as well.
    bool fail() {
        at_ = in_.size();
        return false;
    }
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};
