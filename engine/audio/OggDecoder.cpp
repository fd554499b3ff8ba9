/*
 * Decodes Ogg Vorbis through vorbisfile, but only after the whole stream has passed the page and
 * header checks. Both open functions run those checks first and record the outcome in open_. The
 * other methods consult open_ before touching the library's state, which stays unset until an open
 * succeeds.
 */
#include "engine/audio/OggDecoder.h"

#include "engine/audio/OggPages.h"
#include "engine/audio/VorbisHeaders.h"
#include "engine/system/FileBytes.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <type_traits>
#include <vector>
#include <vorbis/vorbisfile.h>

// The seek callback's pointer type must match the one in ov_callbacks.
static_assert(std::is_same_v<ogg_int64_t, std::int64_t>);

struct OggDecoder::File {
    OggVorbis_File vorbis;
};

OggDecoder::OggDecoder() : file_(std::make_unique<File>()) {}

OggDecoder::~OggDecoder() {
    // Clearing calls the source's close callback, so the source must still exist here.
    if (open_) ov_clear(&file_->vorbis);
}

namespace {

// The Ogg and Vorbis libraries write outside their buffers or divide by zero on some
// malformed streams: only a plain stream with sound headers reaches them.
bool isSafeToDecode(const std::vector<std::uint8_t>& bytes) {
    return isPlainOggStream(bytes) && hasSoundVorbisHeaders(bytes);
}

bool isSafeSource(const OggSource& source) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (std::size_t n; (n = source.read(chunk, 1, sizeof chunk, source.data)) > 0;) {
        // An error arrives as the largest size_t; without this test the insert would run far past
        // chunk.
        if (n > sizeof chunk) return false; // a read error
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // The check has consumed the source, so it goes back to the start for the library to read the
    // headers again.
    return source.seek(source.data, 0, SEEK_SET) == 0 && isSafeToDecode(bytes);
}

bool isSafeFile(const char* path) {
    return isSafeToDecode(readFileBytes(path));
}

} // namespace

bool OggDecoder::openFile(const char* path) {
    open_ = isSafeFile(path) && ov_fopen(path, &file_->vorbis) == 0;
    return open_;
}

bool OggDecoder::openSource(const OggSource& source) {
    const ov_callbacks callbacks = {source.read, source.seek, source.close, source.tell};
    open_ = isSafeSource(source) &&
            ov_open_callbacks(source.data, &file_->vorbis, nullptr, 0, callbacks) == 0;
    return open_;
}

int OggDecoder::channels() const {
    const vorbis_info* info = open_ ? ov_info(&file_->vorbis, -1) : nullptr;
    return info ? info->channels : 0;
}

long OggDecoder::rate() const {
    const vorbis_info* info = open_ ? ov_info(&file_->vorbis, -1) : nullptr;
    return info ? info->rate : 0;
}

long OggDecoder::read(std::uint8_t* out, std::uint32_t bytes) {
    // Keeps a closed decoder distinct from the end of the stream, which gives 0.
    if (!open_) return -1;
    int section = 0;
    // ov_read takes an int length; a larger request is cut down rather than turning negative.
    const int length = static_cast<int>(std::min<std::uint32_t>(bytes, INT_MAX));
    // The constants select little-endian, 2-byte, signed samples. One call may return fewer bytes
    // than asked, so filling a buffer takes a loop.
    return ov_read(&file_->vorbis, reinterpret_cast<char*>(out), length, 0, 2, 1, &section);
}

void OggDecoder::rewind() {
    if (open_) ov_time_seek(&file_->vorbis, 0.0);
}
