// The Ogg Vorbis decoder over a file image in memory, read as the music stream reads it:
// parts of the stream buffer, rewinding at the end or on a broken packet.
#include "engine/audio/MemoryImage.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/StreamRing.h"
#include "fuzz/OggMutator.h"

#include <vector>

namespace {

constexpr std::uint32_t kPartBytes = StreamRing::kPartBytes;
constexpr int kMostParts = 64; // a looping piece is read round and round: bound the work

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryImage image;
    image.bytes.assign(data, data + size);
    OggDecoder decoder;
    if (!decoder.openSource(imageSource(image))) return 0;
    (void)decoder.channels();
    (void)decoder.rate();
    decoder.rewind();
    std::vector<std::uint8_t> part(kPartBytes);
    int rewinds = 0;
    for (int n = 0; n < kMostParts && rewinds < 2; ++n) {
        std::uint32_t filled = 0;
        while (filled < kPartBytes) {
            const long result = decoder.read(part.data() + filled, kPartBytes - filled);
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
