#pragma once
// Ogg files for the tests of the page and header checks: the fixtures, and streams written
// page by page from packets.
#include "engine/audio/OggPages.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace oggtest {

using Bytes = std::vector<std::uint8_t>;

// A file of the audio fixtures: piece.ogg and short.ogg are real files of one stream each, of
// three pages, with different serial numbers.
inline Bytes audioFixture(const char* name) {
    const auto path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "audio" / "fixtures" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the CRC a page must carry into it.
inline void setPageCrc(std::span<std::uint8_t> page) {
    const std::uint32_t crc = oggPageCrc(page);
    for (std::size_t i = 0; i < 4; ++i) page[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// One stream of pages holding the packets, at most `segmentsPerPage` lacing values a page.
inline Bytes oggStream(const std::vector<Bytes>& packets, std::size_t segmentsPerPage = 255) {
    Bytes lacing, body;
    for (const Bytes& packet : packets) {
        for (std::size_t left = packet.size();; left -= 255) {
            lacing.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(left, 255)));
            if (left < 255) break;
        }
        body.insert(body.end(), packet.begin(), packet.end());
    }
    Bytes file;
    std::size_t bodyAt = 0;
    bool open = false;
    for (std::size_t first = 0, sequence = 0; first < lacing.size();
         first += segmentsPerPage, ++sequence) {
        const std::size_t count = std::min(segmentsPerPage, lacing.size() - first);
        const bool last = first + count == lacing.size();
        Bytes page = {'O', 'g', 'g', 'S', 0};
        page.push_back(
            static_cast<std::uint8_t>((open ? 1 : 0) | (sequence == 0 ? 2 : 0) | (last ? 4 : 0)));
        page.resize(18, 0); // granule position and serial number
        page.push_back(static_cast<std::uint8_t>(sequence));
        page.resize(27, 0);
        page[26] = static_cast<std::uint8_t>(count);
        std::size_t size = 0;
        for (std::size_t i = first; i < first + count; ++i) {
            page.push_back(lacing[i]);
            size += lacing[i];
        }
        page.insert(page.end(), body.begin() + static_cast<std::ptrdiff_t>(bodyAt),
                    body.begin() + static_cast<std::ptrdiff_t>(bodyAt + size));
        bodyAt += size;
        open = lacing[first + count - 1] == 255;
        setPageCrc(page);
        file.insert(file.end(), page.begin(), page.end());
    }
    return file;
}

} // namespace oggtest
