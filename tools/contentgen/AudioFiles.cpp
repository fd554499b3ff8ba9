/*
 * Encodes a Sound's interleaved float samples into a file, as PCM WAV or as Ogg Vorbis. The WAV
 * writer builds the whole file in memory and writes it in one go. The Ogg writer feeds the encoder
 * in chunks and passes its output down a chain, from blocks to packets to pages, with each page
 * written as soon as it is complete. Both report success only if each write and the final close
 * succeeded.
 */
#include "tools/contentgen/AudioFiles.h"

#include "engine/audio/WaveFormat.h"
#include "engine/system/ByteOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vorbis/vorbisenc.h>

namespace {

// Ignores what fclose returns, so it serves only the early exits; a normal end releases the file
// and checks the close itself.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The swap that reads little-endian numbers also writes them.
template <typename T> T littleEndian(T value) {
    return fromLittleEndian(value);
}

// Appends the value low byte first whatever the host's byte order: a 16-bit 0x0102 becomes 02 01.
// The type of the argument decides how many bytes are written, so header fields need their exact
// width.
template <typename T> void put(std::vector<unsigned char>& bytes, T value) {
    value = littleEndian(value);
    const auto* begin = reinterpret_cast<const unsigned char*>(&value);
    bytes.insert(bytes.end(), begin, begin + sizeof value);
}

void putTag(std::vector<unsigned char>& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(tag[i]));
}

// Clamping first keeps loud samples from wrapping round. The scale is symmetric: 1 gives 32767, -1
// gives -32767 and 0.5 gives 16384.
std::int16_t toPcm(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

bool writeWav(const Sound& sound, const std::string& path) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<unsigned char> bytes;
    putTag(bytes, "RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", two chunk headers of 8 bytes each, the
    // format and the samples. The format fields put below have to add up to sizeof(WaveFormat), or
    // readers will look for the data chunk in the wrong place.
    put(bytes, static_cast<std::uint32_t>(4 + 8 + sizeof(WaveFormat) + 8 + dataBytes));
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put(bytes, static_cast<std::uint32_t>(sizeof(WaveFormat)));
    const WaveFormat format = pcm16Format(sound.channels, kSampleRate);
    put(bytes, format.formatTag);
    put(bytes, format.channels);
    put(bytes, format.samplesPerSecond);
    put(bytes, format.averageBytesPerSecond);
    put(bytes, format.blockAlign);
    put(bytes, format.bitsPerSample);
    putTag(bytes, "data");
    put(bytes, dataBytes);
    for (float sample : sound.samples) put(bytes, toPcm(sample));

    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // The close flushes buffered bytes and can itself fail, so it counts towards the result. It
    // stands first so that it also runs after a short write; release() keeps the deleter from
    // closing the file again.
    return std::fclose(file.release()) == 0 && written;
}

bool writeOgg(const Sound& sound, const std::string& path, float quality) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "oru-vek contentgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the bytes the same on every run.
    ogg_stream_init(&stream, 0x4f525556);

    bool ok = true;
    ogg_page page;
    // After one failed write the rest are skipped, but encoding runs on to the common cleanup at
    // the end. A page points into the stream's own memory, so it must be written before the next
    // page is asked for.
    auto writePage = [&] {
        ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len),
                               file.get()) == static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file.get()) ==
                       static_cast<std::size_t>(page.body_len);
    };

    ogg_packet header, commentHeader, codeHeader;
    // Vorbis needs these three header packets first and in this order. Flushing them afterwards
    // makes the audio start on a fresh page, as the format requires.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    const std::size_t frames = sound.frames();
    constexpr std::size_t kChunk = 4096;
    bool ended = false;
    // For 10000 frames the passes take 4096, 4096, 1808 and then 0. An empty sound goes straight
    // to the 0 pass.
    for (std::size_t start = 0; !ended;) {
        const std::size_t count = std::min(kChunk, frames - start);
        if (count == 0) {
            // Zero frames tell the encoder that the input is over, so that it releases what it
            // still holds and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // The encoder wants one array per channel, while the samples are interleaved: in
            // stereo, frame 3 is at samples 6 and 7.
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] =
                        sound.samples[(start + i) * static_cast<std::size_t>(sound.channels) +
                                      static_cast<std::size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            start += count;
        }
        // One chunk may yield no block or several, so each stage is drained before more input goes
        // in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage();
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    // Torn down in reverse order of setup: the block refers to the dsp state, which refers to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file.release()) == 0 && ok;
}
