#pragma once
// The page structure of an Ogg Vorbis file, checked before a decoder sees it. The Ogg libraries
// write outside their buffers on a file that interleaves a second stream with the first, and a
// game's sound is always one plain stream, so only that is let through.
#include <cstdint>
#include <span>
#include <vector>

// True when the file is whole pages from its first byte to its last, each with a correct CRC,
// all of one stream: the first page begins it and no other does, the sequence numbers count up
// from 0, and the last page ends it.
bool isPlainOggStream(std::span<const std::uint8_t> file);
// The CRC a whole page must carry (its own CRC field counted as zeros).
std::uint32_t oggPageCrc(std::span<const std::uint8_t> page);
// The stream's first `count` whole packets (fewer when it holds fewer), read off the pages of
// a plain stream.
std::vector<std::vector<std::uint8_t>> firstOggPackets(std::span<const std::uint8_t> file,
                                                       std::size_t count);
