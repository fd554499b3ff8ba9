#include "engine/audio/VorbisHeaders.h"

#include "engine/audio/MemoryImage.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/OggPages.h"
#include "tests/engine/audio/OggTestFiles.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using oggtest::audioFixture;
using oggtest::Bytes;
using oggtest::oggStream;

// Writes a packet bit by bit, least significant first, as Vorbis packs its headers.
class BitWriter {
public:
    BitWriter& put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i, ++bit_) {
            if (bit_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() =
                static_cast<std::uint8_t>(bytes_.back() | ((value >> i) & 1u) << (bit_ % 8));
        }
        return *this;
    }
    BitWriter& start(std::uint32_t type) {
        put(type, 8);
        for (const char letter : std::string("vorbis")) put(static_cast<std::uint8_t>(letter), 8);
        return *this;
    }
    Bytes bytes() const { return bytes_; }

private:
    Bytes bytes_;
    int bit_ = 0;
};

// The headers of a small stereo stream: a classbook of two one-bit entries, a vector book of
// four two-dimensional entries, one floor 1, one residue, one coupled mapping and one mode.
// Each field a test may break is here.
struct Plan {
    std::uint32_t channels = 2;
    std::vector<std::uint32_t> classLengths = {1, 1};
    std::uint32_t vectorDimensions = 2;
    std::uint32_t vectorLookup = 1;
    std::vector<std::uint32_t> floorXs = {16, 32}; // of 64, past the implied 0 and 64
    std::uint32_t classifications = 2;
    std::uint32_t classbook = 0;
    std::uint32_t magnitude = 0, angle = 1;
    std::uint32_t floorOfSubmap = 0;
    std::uint32_t modeMapping = 0;
    bool framed = true;
};

Bytes identification(const Plan& plan) {
    BitWriter out;
    out.start(1).put(0, 32).put(plan.channels, 8).put(44100, 32).put(0, 32).put(0, 32);
    return out.put(0, 32).put(8, 4).put(11, 4).put(1, 1).bytes();
}

Bytes comments(std::uint32_t vendorBytes) {
    BitWriter out;
    out.start(3).put(vendorBytes, 32);
    for (std::uint32_t i = 0; i < vendorBytes; ++i) out.put('x', 8);
    return out.put(0, 32).put(1, 1).bytes();
}

void putCodebook(BitWriter& out, std::uint32_t dimensions,
                 const std::vector<std::uint32_t>& lengths, std::uint32_t lookup,
                 std::uint32_t values) {
    out.put(0x564342, 24).put(dimensions, 16).put(static_cast<std::uint32_t>(lengths.size()), 24);
    out.put(0, 1).put(0, 1); // unordered, every entry used
    for (const std::uint32_t length : lengths) out.put(length - 1, 5);
    out.put(lookup, 4);
    if (lookup == 0) return;
    out.put(0, 32).put(0, 32).put(0, 4).put(0, 1); // one-bit values
    for (std::uint32_t i = 0; i < values; ++i) out.put(i & 1, 1);
}

Bytes setup(const Plan& plan) {
    BitWriter out;
    out.start(5).put(2 - 1, 8);
    putCodebook(out, 1, plan.classLengths, 0, 0);
    putCodebook(out, plan.vectorDimensions, {2, 2, 2, 2}, plan.vectorLookup, 2);
    out.put(0, 6).put(0, 16); // the time placeholder
    // Floor 1: one partition of class 0, two points read with book 0.
    out.put(0, 6).put(1, 16).put(1, 5).put(0, 4);
    out.put(static_cast<std::uint32_t>(plan.floorXs.size()) - 1, 3).put(0, 2).put(0 + 1, 8);
    out.put(1, 2).put(6, 4);
    for (const std::uint32_t x : plan.floorXs) out.put(x, 6);
    // Residue 2: classification 1 has one stage, with book 1.
    out.put(0, 6).put(2, 16).put(0, 24).put(64, 24).put(31, 24);
    out.put(plan.classifications - 1, 6).put(plan.classbook, 8);
    for (std::uint32_t c = 0; c < plan.classifications; ++c) out.put(c == 1 ? 1 : 0, 3).put(0, 1);
    if (plan.classifications > 1) out.put(1, 8);
    // One mapping coupling the two channels, one submap.
    out.put(0, 6).put(0, 16).put(0, 1).put(1, 1).put(0, 8);
    out.put(plan.magnitude, 1).put(plan.angle, 1).put(0, 2);
    out.put(0, 8).put(plan.floorOfSubmap, 8).put(0, 8);
    // One mode of short blocks.
    out.put(0, 6).put(0, 1).put(0, 16).put(0, 16).put(plan.modeMapping, 8);
    return out.put(plan.framed ? 1 : 0, 1).bytes();
}

Bytes headersOf(const Plan& plan) {
    return oggStream({identification(plan), comments(0), setup(plan)});
}

TEST(VorbisHeadersTest, RealAndWellFormedHeadersPass) {
    for (const char* name : {"piece.ogg", "short.ogg"}) {
        EXPECT_TRUE(hasSoundVorbisHeaders(audioFixture(name))) << name;
    }
    const Plan plan;
    EXPECT_TRUE(hasSoundVorbisHeaders(headersOf(plan)));
    // A packet may run on over several pages: a long vendor string on one segment a page.
    EXPECT_TRUE(
        hasSoundVorbisHeaders(oggStream({identification(plan), comments(600), setup(plan)}, 1)));
    Plan single; // a book of one used entry is a code of no bits, which decoders accept
    single.classLengths = {3};
    single.classifications = 1;
    EXPECT_TRUE(hasSoundVorbisHeaders(headersOf(single)));
}

TEST(VorbisHeadersTest, HeadersADecoderWouldTrustAreRefused) {
    const std::vector<std::pair<const char*, std::function<void(Plan&)>>> faults = {
        {"codeword lengths overfilling the code",
         [](Plan& p) {
             p.classLengths = {1, 1, 1};
         }},
        {"codeword lengths leaving the code open",
         [](Plan& p) {
             p.classLengths = {1, 2};
         }},
        {"a vector book of no dimensions", [](Plan& p) { p.vectorDimensions = 0; }},
        {"a residue stage book without values", [](Plan& p) { p.vectorLookup = 0; }},
        {"an unknown lookup type", [](Plan& p) { p.vectorLookup = 3; }},
        {"a classbook that is not there", [](Plan& p) { p.classbook = 2; }},
        {"more classifications than the classbook names", [](Plan& p) { p.classifications = 3; }},
        {"two floor points at one place",
         [](Plan& p) {
             p.floorXs = {16, 16};
         }},
        {"a floor point on the implied first one",
         [](Plan& p) {
             p.floorXs = {0, 32};
         }},
        {"a channel coupled with itself", [](Plan& p) { p.angle = 0; }},
        {"coupling on a mono stream", [](Plan& p) { p.channels = 1; }},
        {"a submap's floor that is not there", [](Plan& p) { p.floorOfSubmap = 1; }},
        {"a mode's mapping that is not there", [](Plan& p) { p.modeMapping = 1; }},
        {"no framing bit", [](Plan& p) { p.framed = false; }},
    };
    for (const auto& [name, breakIt] : faults) {
        Plan plan;
        breakIt(plan);
        EXPECT_FALSE(hasSoundVorbisHeaders(headersOf(plan))) << name;
    }
}

TEST(VorbisHeadersTest, CutOrMissingHeadersAreRefused) {
    const Plan plan;
    const Bytes whole = setup(plan);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(hasSoundVorbisHeaders(oggStream({identification(plan), comments(0), cut})))
            << size << " bytes of the setup";
    }
    EXPECT_FALSE(hasSoundVorbisHeaders(oggStream({identification(plan), comments(0)})));
    EXPECT_FALSE(
        hasSoundVorbisHeaders(oggStream({comments(0), identification(plan), setup(plan)})));
}

// A codebook whose codewords cannot be built failed the decoder's first start and left its
// books zeroed, and a rewind started it again on them and divided by zero mid-piece.
TEST(VorbisHeadersTest, TheStreamDecoderRefusesABookItCannotBuild) {
    Bytes file = audioFixture("piece.ogg");
    const std::string text(file.begin(), file.end());
    const std::size_t setupAt = text.find("\x05vorbis");
    const std::size_t firstLength = setupAt + 16; // book 0: unordered and full, length at bit 2
    ASSERT_NE(setupAt, std::string::npos);
    ASSERT_EQ(file[firstLength] & 3, 0);
    file[firstLength] ^= 1u << 2;
    const std::size_t pageAt = text.rfind("OggS", setupAt);
    const std::size_t pageEnd = std::min(text.find("OggS", setupAt), file.size());
    oggtest::setPageCrc(std::span(file).subspan(pageAt, pageEnd - pageAt));
    ASSERT_TRUE(isPlainOggStream(file));

    MemoryImage image;
    image.bytes = file;
    OggDecoder decoder;
    EXPECT_FALSE(decoder.openSource(imageSource(image)));
}

} // namespace
