// The scan for the format record and the sound data of a wave image.
#include "engine/audio/WavChunks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WavChunks chunks = findWavChunks({data, size});
    if (chunks.dataBytes > 0 &&
        (chunks.dataOffset > size || std::size_t(chunks.dataBytes) > size - chunks.dataOffset)) {
        std::abort(); // the data must lie inside the image
    }
    return 0;
}
