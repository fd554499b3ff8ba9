#pragma once
// An Ogg Vorbis decoder over a file or over reading operations of the caller's own,
// giving 16-bit signed little-endian PCM.
#include <cstddef>
#include <cstdint>
#include <memory>

// The four file operations a decoder reads its stream through, with their data source.
struct OggSource {
    void* data = nullptr;
    std::size_t (*read)(void* destination, std::size_t size, std::size_t count, void* data);
    int (*seek)(void* data, std::int64_t offset, int origin);
    int (*close)(void* data);
    long (*tell)(void* data);
};

class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False when the file is missing or holds no Ogg Vorbis stream.
    bool openFile(const char* path);
    // False when the source holds no Ogg Vorbis stream; the source must outlive the decoder.
    bool openSource(const OggSource& source);
    bool isOpen() const { return open_; }
    int channels() const;
    long rate() const;
    // Decodes up to `bytes` bytes into `out`: the count written, 0 at the end of the stream,
    // below 0 on a decoding error.
    long read(std::uint8_t* out, std::uint32_t bytes);
    void rewind();

private:
    struct File;
    std::unique_ptr<File> file_;
    bool open_ = false;
};
