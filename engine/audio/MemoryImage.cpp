/*
 * Lets a decoder read a byte vector through file-style callbacks. imageSource bundles the
 * functions with the image's address, and reads, seeks and tells share its position.
 */
#include "engine/audio/MemoryImage.h"

#include <cstdio>
#include <cstring>
#include <limits>

std::size_t readImage(void* destination, std::size_t size, std::size_t count, void* data) {
    auto& image = *static_cast<MemoryImage*>(data);
    // Dividing tests the product without computing it, since size * count could wrap to a small
    // number.
    if (count != 0 && size > std::numeric_limits<std::size_t>::max() / count) {
        return static_cast<std::size_t>(-1); // the decoder takes this as a read error
    }
    const auto total = static_cast<std::int64_t>(image.bytes.size());
    // Also keeps the subtraction below from going negative and becoming a huge size.
    if (image.position >= total) return 0;
    const auto wanted = size * count;
    const auto left = static_cast<std::size_t>(total - image.position);
    // With 10 bytes and position 8, a request for 4096 copies 2; the next call returns 0.
    const std::size_t n = wanted < left ? wanted : left;
    std::memcpy(destination, image.bytes.data() + image.position, n);
    image.position += static_cast<std::int64_t>(n);
    return n;
}

int seekImage(void* data, std::int64_t offset, int origin) {
    auto& image = *static_cast<MemoryImage*>(data);
    const auto total = static_cast<std::int64_t>(image.bytes.size());
    std::int64_t position = total;
    if (origin == SEEK_SET) position = offset;
    if (origin == SEEK_CUR) position = image.position + offset;
    if (origin == SEEK_END) position = total + offset;
    image.position = position < 0 || position > total ? total : position;
    return 0;
}

// Nothing to release: the caller owns the image.
int closeImage(void*) {
    return 0;
}

long tellImage(void* data) {
    return static_cast<long>(static_cast<MemoryImage*>(data)->position);
}

OggSource imageSource(MemoryImage& image) {
    return {&image, readImage, seekImage, closeImage, tellImage};
}
