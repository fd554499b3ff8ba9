/*
 * Loads a WAV or Ogg sound whole, copies it into one or more device buffers and plays these voices
 * in turn, so a sound can overlap itself. Clocks are started and stopped beside the voices; they
 * let a sound that is not music report whether it is playing even with no device or with effects
 * unheard. Loading runs from load through a reader for the format to keepSound and fillVoices; a
 * failed load leaves a length of 0, on which play returns. The device count, master volumes and
 * rotation are shared through audioState.
 */
#include "engine/audio/KSample.h"

#include "engine/audio/AudioState.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavChunks.h"
#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundEvent.h"
#include "engine/system/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Attenuation in hundredths of a decibel by level 0..99: silence, then a curve that falls
// steeply at the low end and stays within 2 dB of full over the top quarter.
constexpr std::int32_t kAttenuation[100] = {
    10000, 6623, 5623, 5495, 5370, 5248, 5129, 5012, 4898, 4786, //
    4677,  4571, 4467, 4365, 4266, 4169, 4074, 3981, 3890, 3802, //
    3715,  3631, 3548, 3467, 3388, 3311, 3236, 3162, 3090, 3020, //
    2951,  2884, 2818, 2754, 2692, 2630, 2570, 2512, 2455, 2399, //
    2344,  2291, 2239, 2188, 2138, 2089, 2042, 1995, 1950, 1905, //
    1862,  1820, 1778, 1738, 1698, 1660, 1622, 1585, 1549, 1514, //
    1479,  1445, 1413, 1380, 1349, 1318, 1288, 1259, 1230, 1202, //
    1175,  1148, 1122, 1096, 1072, 1070, 1068, 1066, 1064, 1062, //
    1060,  1058, 1056, 1054, 1052, 1050, 1048, 1046, 1044, 1042, //
    1040,  1038, 1032, 1030, 1028, 1000, 800,  600,  400,  200,  //
};

constexpr std::uint32_t kOggPieceBytes = 16384;

platform::SoundFormat soundFormatOf(const WaveFormat& f) {
    return {f.formatTag, f.channels, f.samplesPerSecond, f.blockAlign, f.bitsPerSample};
}

} // namespace

AudioState& audioState() {
    static AudioState state;
    return state;
}

KSample::KSample() {
    auto& state = audioState();
    if (!platform::soundDeviceIsOpen()) {
        // Every new sample tries again while there is no device.
        if (!platform::openSoundDevice()) return;
        // A newly opened device has no holders yet, so the increment below brings the count to 1.
        state.sampleCount = 0;
    }
    ++state.sampleCount;
    holdsDevice_ = true;
}

KSample::~KSample() {
    stopStreamThread();
    release();
    // The buffers are gone by now, so the device closes after them. A sample that found no device
    // does not touch the count.
    if (holdsDevice_ && --audioState().sampleCount == 0) platform::closeSoundDevice();
}

void KSample::release() {
    for (auto& voice : voices_) voice.reset();
    length_ = {};
    clockVoices_ = {};
    decoder_.reset();
    fileImage_ = {};
    format_.reset();
}

bool KSample::load(const char* path, std::int32_t volume, bool looping, std::int32_t voiceCount) {
    stopStreamThread(); // first: a running stream thread reads isMusic_
    isMusic_ = false;
    release();
    looping_ = looping;
    volume_ = volume;
    voiceCount_ = static_cast<std::int16_t>(std::clamp(voiceCount, 1, kMaxVoices));
    // The test is case-sensitive on purpose: content names its Ogg files in lower case.
    const bool ok = std::strstr(path, ".ogg") ? loadOgg(path) : loadWav(path);
    // fillVoices can fail part way, so voices already made are dropped here.
    if (!ok) {
        release();
        return false;
    }
    ready_ = true;
    return true;
}

bool KSample::loadWav(const char* path) {
    const std::vector<std::uint8_t> image = readFileBytes(path);
    if (image.empty()) return false;
    const WavChunks chunks = findWavChunks(image);
    if (chunks.dataBytes <= 0) return false;
    format_ = chunks.format;
    return keepSound(image.data() + chunks.dataOffset,
                     static_cast<std::uint32_t>(chunks.dataBytes));
}

bool KSample::loadOgg(const char* path) {
    OggDecoder decoder;
    if (!decoder.openFile(path)) return false;
    std::vector<std::uint8_t> pcm;
    for (;;) {
        const std::size_t filled = pcm.size();
        pcm.resize(filled + kOggPieceBytes);
        const long got = decoder.read(pcm.data() + filled, kOggPieceBytes);
        // Shrinks the buffer back to what was decoded: 16384 bytes held and 4096 read leave 20480.
        // A negative result counts as 0 and ends the loop, keeping the earlier pieces.
        pcm.resize(filled + static_cast<std::size_t>(std::max(got, 0L)));
        if (got <= 0) break;
    }
    if (pcm.empty()) return false;
    format_ = pcm16Format(decoder.channels(), decoder.rate());
    return keepSound(pcm.data(), static_cast<std::uint32_t>(pcm.size()));
}

bool KSample::keepSound(const std::uint8_t* pcm, std::uint32_t bytes) {
    const platform::SoundFormat format = soundFormatOf(*format_);
    if (!platform::SoundBuffer::accepts(format, bytes)) return false;
    // At 4 bytes a frame, 176400 bytes make 44100 frames. With no device the sound still loads,
    // without voices; its length is enough for the clocks.
    length_ = {bytes / format.blockAlign, format.rate};
    return !platform::soundDeviceIsOpen() || fillVoices(pcm, bytes);
}

bool KSample::createVoice(int slot, std::uint32_t bytes) {
    voices_[slot].reset();
    if (!format_) return false;
    voices_[slot] = platform::SoundBuffer::create(soundFormatOf(*format_), bytes);
    return voices_[slot] != nullptr;
}

bool KSample::fillVoices(const std::uint8_t* pcm, std::uint32_t bytes) {
    for (int i = 0; i < voiceCount_; ++i) {
        if (!createVoice(i, bytes)) return false;
        std::uint8_t* region = voices_[i]->lock(0, bytes);
        if (!region) return false;
        std::memcpy(region, pcm, bytes);
        voices_[i]->unlock();
    }
    return true;
}

// Takes the next voice in the shared rotation, wrapped by this sample's own count: at rotation 2 a
// one-voice sample gets 3, which is past its end, and uses 0. The clock starts before the voice is
// looked at, so isPlaying works without a device. A one-shot that is not to be heard still stops
// its voice, which may be sounding from an earlier play.
void KSample::play() {
    if (length_.frames == 0) return;
    auto& rotation = audioState().voiceRotation;
    if (++rotation >= voiceCount_) rotation = 0;
    clockVoices_[rotation].start(looping_);
    if (!voices_[rotation]) return;
    auto& voice = *voices_[rotation];
    if (!looping_ && !audioState().effectsHeard) {
        voice.stop();
        return;
    }
    voice.setPosition(0);
    applyVolume();
    voice.play(looping_);
}

void KSample::stop() {
    for (auto& voice : clockVoices_) voice.stop();
    for (auto& voice : voices_) {
        if (voice) voice->stop();
    }
}

bool KSample::isPlaying() const {
    if (!ready_) return false;
    if (isMusic_) return voices_[0] && voices_[0]->isPlaying();
    return std::any_of(clockVoices_.begin(), clockVoices_.end(),
                       [this](const auto& voice) { return voice.isPlaying(length_); });
}

void KSample::setVolume(std::int32_t volume) {
    volume_ = volume;
    applyVolume();
}

void KSample::applyVolume() {
    const auto& state = audioState();
    const std::int32_t master = isMusic_ ? state.musicMasterVolume : state.effectsMasterVolume;
    // The 64-bit product cannot overflow. Master 50 and volume 80 give level 40, an attenuation of
    // 2344 or 23.44 dB; 100 and 100 give 100, cut to 99, which is 2 dB down.
    const auto level = std::clamp<std::int64_t>(std::int64_t{master} * volume_ / 100, 0, 99);
    for (auto& voice : voices_) {
        // fillVoices fills the slots from 0 up, so the first empty one ends the voices in use.
        if (!voice) break;
        voice->setVolume(-kAttenuation[level]);
    }
}

// A negative value leaves that master as it is. Voices are not touched here: the new level reaches
// them at the next play or setVolume.
void KSample::setMasterVolumes(std::int32_t music, std::int32_t effects) {
    auto& state = audioState();
    if (music >= 0) state.musicMasterVolume = music;
    if (effects >= 0) state.effectsMasterVolume = effects;
}

void KSample::setEffectsHeard(bool heard) {
    audioState().effectsHeard = heard;
}
