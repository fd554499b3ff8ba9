#include "engine/audio/OggPages.h"

#include "engine/audio/MemoryImage.h"
#include "engine/audio/OggDecoder.h"
#include "tests/engine/audio/OggTestFiles.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using oggtest::audioFixture;
using oggtest::Bytes;

std::vector<Bytes> pagesOf(const Bytes& file) {
    std::vector<Bytes> pages;
    for (std::size_t at = 0; at + 27 <= file.size();) {
        std::size_t size = 27 + file[at + 26];
        for (std::size_t i = 0; i < file[at + 26]; ++i) size += file[at + 27 + i];
        pages.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                           file.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    return pages;
}

Bytes joined(const std::vector<Bytes>& pages) {
    Bytes file;
    for (const Bytes& page : pages) file.insert(file.end(), page.begin(), page.end());
    return file;
}

bool plain(const Bytes& file) {
    return isPlainOggStream(file);
}

TEST(OggPagesTest, OneWholeStreamPasses) {
    for (const char* name : {"piece.ogg", "short.ogg"}) {
        const Bytes file = audioFixture(name);
        ASSERT_EQ(pagesOf(file).size(), 3u) << name;
        EXPECT_TRUE(plain(file)) << name;
    }
}

// A second stream begun inside the first made the Ogg libraries move a negative number of
// bytes and corrupt the heap while the music played.
TEST(OggPagesTest, StreamsMixedOrChainedAreRefused) {
    const auto a = pagesOf(audioFixture("piece.ogg"));
    const auto b = pagesOf(audioFixture("short.ogg"));
    EXPECT_FALSE(plain(joined({a[0], a[1], b[0], b[1], b[2], a[2]})));
    EXPECT_FALSE(plain(joined({a[0], a[1], a[2], b[0], b[1], b[2]})));
    EXPECT_FALSE(plain(joined({a[0], a[1], a[2], a[2]}))); // a page after the end
    EXPECT_FALSE(plain(joined({a[0], a[2], a[1]})));       // out of sequence
    EXPECT_FALSE(plain(joined({a[1], a[2]})));             // no beginning
    EXPECT_FALSE(plain(joined({a[0], a[0], a[1], a[2]}))); // begun twice
}

// The music stream's decoder hands only a plain stream to the Ogg libraries.
TEST(OggPagesTest, TheStreamDecoderOpensOnlyAPlainStream) {
    const auto a = pagesOf(audioFixture("piece.ogg"));
    const auto b = pagesOf(audioFixture("short.ogg"));
    for (const auto& [file, opens] :
         {std::pair{joined(a), true},
          std::pair{joined({a[0], a[1], b[0], b[1], b[2], a[2]}), false}}) {
        MemoryImage image;
        image.bytes = file;
        OggDecoder decoder;
        EXPECT_EQ(decoder.openSource(imageSource(image)), opens);
    }
}

TEST(OggPagesTest, CutOrDamagedFilesAreRefused) {
    const Bytes file = audioFixture("piece.ogg");
    EXPECT_FALSE(plain({}));
    for (std::size_t size = 1; size < file.size(); ++size) {
        EXPECT_FALSE(plain(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size))))
            << size << " bytes";
    }
    Bytes longer = file;
    longer.push_back(0);
    EXPECT_FALSE(plain(longer));
    for (const std::size_t at :
         {std::size_t{4}, std::size_t{5}, std::size_t{40}, file.size() - 1}) {
        Bytes damaged = file;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(plain(damaged)) << "byte " << at;
    }
}

// Every reader of the stream must find the same packets: a page goes on with a packet exactly
// when the page before left one open.
TEST(OggPagesTest, PagesGoOnWithAPacketOnlyWhenOneIsOpen) {
    const Bytes packet(600, 7);
    const Bytes split = oggtest::oggStream({packet, packet}, 1); // each packet over three pages
    EXPECT_TRUE(plain(split));
    const auto packets = firstOggPackets(split, 5);
    EXPECT_EQ(packets, (std::vector<Bytes>{packet, packet}));
    EXPECT_EQ(firstOggPackets(split, 1).size(), 1u);

    auto pages = pagesOf(split);
    for (const std::size_t page : {std::size_t{1}, std::size_t{3}}) {
        auto changed = pages;
        changed[page][5] ^= 1; // packet 1 goes on on page 1; page 3 starts packet 2
        oggtest::setPageCrc(changed[page]);
        EXPECT_FALSE(plain(joined(changed))) << "page " << page;
    }
}

} // namespace
