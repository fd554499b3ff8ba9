// The Ogg Vorbis decoder over a file image in memory, read as the music stream reads it:
// halves of the stream buffer, rewinding at the end or on a broken packet.
#include "engine/audio/MemoryImage.h"
#include "engine/audio/OggDecoder.h"
#include "fuzz/OggMutator.h"

#include <vector>

namespace {

constexpr std::uint32_t kHalfBytes = 16384;
constexpr int kMostHalves = 64; // a looping piece is read round and round: bound the work

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryImage image;
    image.bytes.assign(data, data + size);
    OggDecoder decoder;
    if (!decoder.openSource(imageSource(image))) return 0;
    (void)decoder.channels();
    (void)decoder.rate();
    decoder.rewind();
    std::vector<std::uint8_t> half(kHalfBytes);
    int rewinds = 0;
    for (int n = 0; n < kMostHalves && rewinds < 2; ++n) {
        std::uint32_t filled = 0;
        while (filled < kHalfBytes) {
            const long result = decoder.read(half.data() + filled, kHalfBytes - filled);
            if (result <= 0) {
                decoder.rewind();
                ++rewinds;
                break;
            }
            filled += static_cast<std::uint32_t>(result);
        }
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int) {
    return mutateOggKeepingCrcs(data, size, maxSize, 0);
}
