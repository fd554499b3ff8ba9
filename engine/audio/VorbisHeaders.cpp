#include "engine/audio/VorbisHeaders.h"

#include "engine/audio/OggPages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using Bytes = std::span<const std::uint8_t>;

// A packet read bit by bit, least significant bit first. Reading past the end gives zeros
// and leaves the reader overrun, which fails the header.
class BitReader {
public:
    explicit BitReader(Bytes bytes) : bytes_(bytes) {}
    // The next `count` bits, at most 32.
    std::uint32_t read(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++position_) {
            if (position_ >= bytes_.size() * 8) {
                overrun_ = true;
                return 0;
            }
            const std::uint32_t bit =
                (bytes_[static_cast<std::size_t>(position_ / 8)] >> (position_ % 8)) & 1u;
            value |= bit << i;
        }
        return value;
    }
    // Steps over `count` bits, failing at once when fewer are left.
    void skip(std::uint64_t count) {
        if (count > bytes_.size() * 8 - position_) overrun_ = true;
        position_ += overrun_ ? 0 : count;
    }
    bool flag() { return read(1) != 0; }
    bool overrun() const { return overrun_; }

private:
    Bytes bytes_;
    std::uint64_t position_ = 0;
    bool overrun_ = false;
};

// The bits needed to write `value`: 0 for 0, 1 for 1, 2 for 2 and 3, and so on.
int bitWidth(std::uint32_t value) {
    return static_cast<int>(std::bit_width(value));
}

// Every header begins with its type and the word "vorbis".
bool readPacketStart(BitReader& in, std::uint32_t type) {
    if (in.read(8) != type) return false;
    for (const char letter : {'v', 'o', 'r', 'b', 'i', 's'}) {
        if (in.read(8) != static_cast<std::uint8_t>(letter)) return false;
    }
    return true;
}

// The identification header; gives the channel count, which the mappings refer to.
bool readIdentification(Bytes packet, int& channels) {
    BitReader in(packet);
    if (!readPacketStart(in, 1) || in.read(32) != 0) return false;
    channels = static_cast<int>(in.read(8));
    const std::uint32_t rate = in.read(32);
    in.skip(3 * 32); // the bit rates are only hints
    const std::uint32_t shortBlock = in.read(4), longBlock = in.read(4);
    const bool framed = in.flag();
    return !in.overrun() && framed && channels > 0 && rate > 0 && shortBlock >= 6 &&
           shortBlock <= longBlock && longBlock <= 13;
}

bool readComments(Bytes packet) {
    BitReader in(packet);
    if (!readPacketStart(in, 3)) return false;
    in.skip(std::uint64_t{in.read(32)} * 8); // the vendor
    const std::uint32_t count = in.read(32);
    for (std::uint32_t i = 0; i < count && !in.overrun(); ++i) {
        in.skip(std::uint64_t{in.read(32)} * 8);
    }
    return in.flag() && !in.overrun();
}

struct Codebook {
    std::uint32_t dimensions = 0;
    std::uint32_t entries = 0;
    bool hasValues = false; // a lookup table: the book can decode vectors, not only numbers
};

struct Setup {
    int channels = 0;
    std::vector<Codebook> books;
    std::uint32_t floors = 0;
    std::uint32_t residues = 0;
    std::uint32_t mappings = 0;
};

// The largest number whose `dimensions`-th power is at most `entries`.
std::uint32_t lookup1Values(std::uint32_t entries, std::uint32_t dimensions) {
    const auto fits = [&](std::uint64_t root) {
        std::uint64_t power = 1;
        for (std::uint32_t i = 0; i < dimensions && power <= entries; ++i) power *= root;
        return power <= entries;
    };
    auto root = static_cast<std::uint32_t>(std::pow(entries, 1.0 / dimensions));
    while (root > 0 && !fits(root)) --root;
    while (fits(root + 1)) ++root;
    return root;
}

// The codeword lengths of a book, summed as a prefix code: the decoder builds its tree only
// from a complete one (or from a single used entry), and when it fails to, it leaves zeroed
// books behind that a second start decodes with, dividing by their zero dimensions.
class PrefixCode {
public:
    // `count` entries of codewords `length` bits long.
    bool add(std::uint32_t length, std::uint64_t count) {
        if (length < 1 || length > 32) return false;
        used_ += count;
        share_ += count << (32 - length);
        return share_ <= kWhole;
    }
    bool buildable() const { return used_ <= 1 || share_ == kWhole; }

private:
    static constexpr std::uint64_t kWhole = std::uint64_t{1} << 32;
    std::uint64_t used_ = 0;
    std::uint64_t share_ = 0; // in 2^-32 of the code space
};

bool readCodewordLengths(BitReader& in, const Codebook& book) {
    PrefixCode code;
    if (in.flag()) { // ordered: runs of entries with lengths counting up from the first
        std::uint32_t length = in.read(5) + 1;
        for (std::uint32_t entry = 0; entry < book.entries; ++length) {
            const std::uint32_t run = in.read(bitWidth(book.entries - entry));
            entry += run;
            if (entry > book.entries || in.overrun() || (run > 0 && !code.add(length, run))) {
                return false;
            }
        }
        return code.buildable();
    }
    const bool sparse = in.flag();
    for (std::uint32_t entry = 0; entry < book.entries && !in.overrun(); ++entry) {
        if ((!sparse || in.flag()) && !code.add(in.read(5) + 1, 1)) return false;
    }
    return !in.overrun() && code.buildable();
}

bool readCodebook(BitReader& in, Codebook& book) {
    if (in.read(24) != 0x564342) return false;
    book.dimensions = in.read(16);
    book.entries = in.read(24);
    // A vector book of no dimensions makes the decoder divide by zero; 24 bits bound its size.
    if (book.dimensions == 0 || bitWidth(book.dimensions) + bitWidth(book.entries) > 24) {
        return false;
    }
    if (!readCodewordLengths(in, book)) return false;
    const std::uint32_t lookup = in.read(4);
    if (lookup > 2) return false;
    book.hasValues = lookup != 0;
    if (book.hasValues) {
        in.skip(2 * 32); // the smallest value and the step, as floats
        const std::uint32_t valueBits = in.read(4) + 1;
        in.read(1); // the values add up along the vector or not
        const std::uint64_t values = lookup == 1 ? lookup1Values(book.entries, book.dimensions)
                                                 : std::uint64_t{book.entries} * book.dimensions;
        in.skip(values * valueBits);
    }
    return !in.overrun();
}

bool isBook(const Setup& setup, std::uint32_t index) {
    return index < setup.books.size();
}

bool isVectorBook(const Setup& setup, std::uint32_t index) {
    return isBook(setup, index) && setup.books[index].hasValues;
}

// Floor 0: line spectral pairs, decoded with vector books.
bool readFloor0(BitReader& in, const Setup& setup) {
    const std::uint32_t order = in.read(8), rate = in.read(16), barkMapSize = in.read(16);
    in.skip(6 + 8); // amplitude bits and offset
    const std::uint32_t books = in.read(4) + 1;
    for (std::uint32_t i = 0; i < books; ++i) {
        if (!isVectorBook(setup, in.read(8))) return false;
    }
    return order > 0 && rate > 0 && barkMapSize > 0;
}

// Floor 1: a curve through points whose x positions must all differ.
bool readFloor1(BitReader& in, const Setup& setup) {
    const std::uint32_t partitions = in.read(5);
    std::array<std::uint32_t, 31> partitionClass{};
    std::uint32_t classes = 0;
    for (std::uint32_t i = 0; i < partitions; ++i) {
        partitionClass[i] = in.read(4);
        classes = std::max(classes, partitionClass[i] + 1);
    }
    std::array<std::uint32_t, 16> classDimensions{};
    for (std::uint32_t c = 0; c < classes; ++c) {
        classDimensions[c] = in.read(3) + 1;
        const std::uint32_t subclasses = in.read(2);
        if (subclasses != 0 && !isBook(setup, in.read(8))) return false;
        for (std::uint32_t s = 0; s < (1u << subclasses); ++s) {
            const std::uint32_t book = in.read(8); // 0 for none, or the book's number + 1
            if (book != 0 && !isBook(setup, book - 1)) return false;
        }
    }
    in.read(2); // the multiplier
    const int rangeBits = static_cast<int>(in.read(4));
    std::vector<std::uint32_t> xs = {0, 1u << rangeBits};
    for (std::uint32_t i = 0; i < partitions; ++i) {
        for (std::uint32_t d = 0; d < classDimensions[partitionClass[i]]; ++d) {
            xs.push_back(in.read(rangeBits));
        }
    }
    constexpr std::size_t kMostPoints = 65;
    std::sort(xs.begin(), xs.end());
    return xs.size() <= kMostPoints && std::adjacent_find(xs.begin(), xs.end()) == xs.end();
}

bool readFloor(BitReader& in, const Setup& setup) {
    switch (in.read(16)) {
    case 0:
        return readFloor0(in, setup);
    case 1:
        return readFloor1(in, setup);
    default:
        return false;
    }
}

bool readResidue(BitReader& in, const Setup& setup) {
    if (in.read(16) > 2) return false;
    in.skip(3 * 24); // where it begins and ends, and the partition size
    const std::uint32_t classifications = in.read(6) + 1;
    const std::uint32_t classbook = in.read(8);
    std::uint32_t stageBooks = 0;
    for (std::uint32_t i = 0; i < classifications; ++i) {
        std::uint32_t cascade = in.read(3);
        if (in.flag()) cascade |= in.read(5) << 3;
        stageBooks += static_cast<std::uint32_t>(std::popcount(cascade));
    }
    for (std::uint32_t i = 0; i < stageBooks; ++i) {
        if (!isVectorBook(setup, in.read(8))) return false;
    }
    if (!isBook(setup, classbook)) return false;
    // The classbook's entries name a classification per dimension: all combinations must fit.
    std::uint64_t combinations = 1;
    for (std::uint32_t d = 0; d < setup.books[classbook].dimensions; ++d) {
        combinations *= classifications;
        if (combinations > setup.books[classbook].entries) return false;
    }
    return true;
}

bool readMapping(BitReader& in, const Setup& setup) {
    if (in.read(16) != 0) return false;
    const std::uint32_t submaps = in.flag() ? in.read(4) + 1 : 1;
    if (in.flag()) {
        const std::uint32_t steps = in.read(8) + 1;
        const int channelBits = bitWidth(static_cast<std::uint32_t>(setup.channels - 1));
        for (std::uint32_t i = 0; i < steps; ++i) {
            const std::uint32_t magnitude = in.read(channelBits), angle = in.read(channelBits);
            const auto channels = static_cast<std::uint32_t>(setup.channels);
            if (magnitude == angle || magnitude >= channels || angle >= channels) return false;
        }
    }
    if (in.read(2) != 0) return false;
    if (submaps > 1) {
        for (int channel = 0; channel < setup.channels; ++channel) {
            if (in.read(4) >= submaps) return false;
        }
    }
    for (std::uint32_t i = 0; i < submaps; ++i) {
        in.read(8); // unused
        if (in.read(8) >= setup.floors || in.read(8) >= setup.residues) return false;
    }
    return true;
}

bool readMode(BitReader& in, const Setup& setup) {
    in.read(1); // long or short blocks
    const std::uint32_t window = in.read(16), transform = in.read(16);
    return window == 0 && transform == 0 && in.read(8) < setup.mappings;
}

// Each section is a count, less one, in `countBits`, then that many entries.
template <typename ReadOne>
bool readSection(BitReader& in, int countBits, std::uint32_t& count, ReadOne readOne) {
    count = in.read(countBits) + 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!readOne() || in.overrun()) return false;
    }
    return true;
}

bool readSetup(Bytes packet, Setup& setup) {
    BitReader in(packet);
    if (!readPacketStart(in, 5)) return false;
    std::uint32_t count = 0;
    setup.books.resize(in.read(8) + 1);
    for (Codebook& book : setup.books) {
        if (!readCodebook(in, book)) return false;
    }
    const auto timeEntry = [&] { return in.read(16) == 0; }; // placeholders, always zero
    const auto floor = [&] { return readFloor(in, setup); };
    const auto residue = [&] { return readResidue(in, setup); };
    const auto mapping = [&] { return readMapping(in, setup); };
    const auto mode = [&] { return readMode(in, setup); };
    return readSection(in, 6, count, timeEntry) && readSection(in, 6, setup.floors, floor) &&
           readSection(in, 6, setup.residues, residue) &&
           readSection(in, 6, setup.mappings, mapping) && readSection(in, 6, count, mode) &&
           in.flag() && !in.overrun();
}

} // namespace

bool hasSoundVorbisHeaders(Bytes file) {
    const auto packets = firstOggPackets(file, 3);
    Setup setup;
    return packets.size() == 3 && readIdentification(packets[0], setup.channels) &&
           readComments(packets[1]) && readSetup(packets[2], setup);
}
