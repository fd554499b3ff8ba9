#include "engine/audio/OggPages.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kSerialAt = 14, kSequenceAt = 18, kCrcAt = 22, kSegmentCountAt = 26;
constexpr std::uint8_t kContinues = 1, kBegins = 2, kEnds = 4;

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, no inversions.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}();

std::uint32_t little32(Bytes b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The size of the whole page starting at `at`, or 0 when it is not a page or runs past the end.
std::size_t pageSize(Bytes file, std::size_t at) {
    const Bytes rest = file.subspan(at);
    if (rest.size() < kHeaderSize || rest[0] != 'O' || rest[1] != 'g' || rest[2] != 'g' ||
        rest[3] != 'S' || rest[4] != 0) {
        return 0;
    }
    const std::size_t segments = rest[kSegmentCountAt];
    if (rest.size() < kHeaderSize + segments) return 0;
    std::size_t size = kHeaderSize + segments;
    for (std::size_t i = 0; i < segments; ++i) size += rest[kHeaderSize + i];
    return size <= rest.size() ? size : 0;
}

// True when a packet is still open after the page: its last segment is a full one, or it has
// none and the packet open before it stays so.
bool leavesPacketOpen(Bytes page, bool openBefore) {
    const std::size_t segments = page[kSegmentCountAt];
    return segments == 0 ? openBefore : page[kHeaderSize + segments - 1] == 255;
}

} // namespace

std::uint32_t oggPageCrc(Bytes page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = i >= kCrcAt && i < kCrcAt + 4 ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

bool isPlainOggStream(Bytes file) {
    std::uint32_t serial = 0;
    std::uint32_t sequence = 0;
    bool ended = false;
    bool packetOpen = false;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t size = pageSize(file, at);
        if (size == 0 || ended) return false;
        const Bytes page = file.subspan(at, size);
        const std::uint8_t flags = page[5];
        if ((flags & ~(kContinues | kBegins | kEnds)) != 0) return false;
        if (((flags & kBegins) != 0) != (sequence == 0)) return false;
        // A page goes on with a packet exactly when the one before left it open, so every
        // reader of the stream finds the same packets.
        if (((flags & kContinues) != 0) != packetOpen) return false;
        packetOpen = leavesPacketOpen(page, packetOpen);
        if (sequence == 0) serial = little32(page, kSerialAt);
        if (little32(page, kSerialAt) != serial || little32(page, kSequenceAt) != sequence) {
            return false;
        }
        if (oggPageCrc(page) != little32(page, kCrcAt)) return false;
        ended = (flags & kEnds) != 0;
        ++sequence;
        at += size;
    }
    return ended;
}

std::vector<std::vector<std::uint8_t>> firstOggPackets(Bytes file, std::size_t count) {
    std::vector<std::vector<std::uint8_t>> packets;
    std::vector<std::uint8_t> packet;
    for (std::size_t at = 0, size; packets.size() < count && (size = pageSize(file, at)) != 0;
         at += size) {
        const Bytes page = file.subspan(at, size);
        const std::size_t segments = page[kSegmentCountAt];
        std::size_t body = kHeaderSize + segments;
        for (std::size_t i = 0; i < segments && packets.size() < count; ++i) {
            const std::size_t length = page[kHeaderSize + i];
            packet.insert(packet.end(), page.begin() + static_cast<std::ptrdiff_t>(body),
                          page.begin() + static_cast<std::ptrdiff_t>(body + length));
            body += length;
            if (length < 255) packets.push_back(std::exchange(packet, {}));
        }
    }
    return packets;
}
