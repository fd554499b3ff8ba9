/*
 * Mutates an Ogg input through libFuzzer, then walks its pages from a given offset and rewrites
 * each checksum, stopping at the first page that does not fit in the input.
 */
#include "fuzz/OggMutator.h"

#include "engine/audio/OggPages.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr std::size_t kHeaderSize = 27, kCrcAt = 22, kSegmentCountAt = 26;

void putLittle32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::size_t mutateOggKeepingCrcs(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                 std::size_t pagesFrom) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    for (std::size_t at = pagesFrom; at + kHeaderSize <= size;) {
        const std::size_t segments = data[at + kSegmentCountAt];
        if (at + kHeaderSize + segments > size) break;
        std::size_t page = kHeaderSize + segments;
        // The segment table holds one length byte per segment: with entries 255 and 10 the page is
        // 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) page += data[at + kHeaderSize + i];
        if (at + page > size) break;
        putLittle32(data + at + kCrcAt, oggPageCrc({data + at, page}));
        at += page;
    }
    return size;
}
