// The streaming half of KSample: music decoded from a file image into a looping buffer of
// parts, refilled as the play position leaves each (KSampleStreamThread.cpp says by whom).
#include "engine/audio/AudioState.h"
#include "engine/audio/KSample.h"
#include "engine/audio/OggDecoder.h"
#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundEvent.h"
#include "engine/system/FileBytes.h"
#include "engine/system/MessageBox.h"

#include <array>
#include <cstring>

bool KSample::openStream(const char* path) {
    stopStreamThread(); // first: a running stream thread reads isMusic_
    isMusic_ = true;
    release();
    fileImage_.bytes = readFileBytes(path);
    if (fileImage_.bytes.empty()) return false;
    fileImage_.position = 0;
    decoder_ = std::make_unique<OggDecoder>();
    if (!decoder_->openSource(imageSource(fileImage_))) {
        showMessageBox("error", "error could not detect ogg file");
        return false;
    }
    format_ = pcm16Format(decoder_->channels(), decoder_->rate());
    if (!createVoice(0, kStreamBytes)) return false;
    streamEnded_ = false;
    decoder_->rewind();
    return true;
}

void KSample::playStream(bool looping) {
    stopStreamThread();
    if (!voices_[0] || !decoder_ || !decoder_->isOpen()) return;
    // Silent and rewound, so that a second start begins with the music's first bytes.
    stopStream();
    voices_[0]->setPosition(0);
    streamEnded_ = false;
    looping_ = looping;
    // The whole ring is written before it plays: the music starts at once, and from then on
    // each refill has the time of the parts ahead of it.
    for (std::uint32_t part = 0; part < StreamRing::kPartCount; ++part) fillPart(part);
    ring_.restart();
    if (!startStreamThread()) return;
    voices_[0]->play(true);
    setVolume(volume_);
}

bool KSample::beginStream() {
    partStartEvent_ = std::make_unique<platform::SoundEvent>();
    std::array<platform::SoundNotification, StreamRing::kPartCount> marks;
    for (std::uint32_t part = 0; part < StreamRing::kPartCount; ++part) {
        marks[part] = {part * StreamRing::kPartBytes, partStartEvent_.get()};
    }
    if (!voices_[0]->setNotifications(marks)) return false;
    stopRequested_ = false;
    return true;
}

bool KSample::streamStep(std::int32_t& appliedMaster, std::uint32_t waitMilliseconds) {
    const std::int32_t master = audioState().musicMasterVolume;
    if (master != appliedMaster) {
        applyVolume();
        appliedMaster = master;
    }
    // Raises that came together count once, and a wait that ran out looks again: what is due
    // follows from the play position alone.
    partStartEvent_->wait(waitMilliseconds);
    refillDueParts();
    return voices_[0] && !stopRequested_;
}

void KSample::refillDueParts() {
    // A stopped buffer stands still, so nothing of it falls due.
    while (voices_[0] && voices_[0]->isPlaying()) {
        const auto part = ring_.due(voices_[0]->position());
        if (!part) return;
        // The position has left the part that holds the end of a piece that does not loop:
        // all of it has been heard.
        if (streamEnded_ && *part == endPart_) {
            stopStream();
            return;
        }
        fillPart(*part);
        ring_.filled();
    }
}

void KSample::fillPart(std::uint32_t part) {
    constexpr std::uint32_t bytes = StreamRing::kPartBytes;
    std::uint8_t* region = voices_[0]->lock(part * bytes, bytes);
    if (!region) return;
    std::memset(region, 0, bytes);
    bool broken = false;
    // Set by a rewind until the piece gives sound again: a rewind that brings nothing (a
    // seek that failed) leaves the rest of the part silent instead of spinning for ever.
    bool rewound = false;
    std::uint32_t filled = 0;
    while (!streamEnded_ && filled < bytes) {
        const long result = decoder_->read(region + filled, bytes - filled);
        if (result > 0) {
            filled += static_cast<std::uint32_t>(result);
            rewound = false;
            continue;
        }
        broken = result < 0;
        if (!looping_) {
            streamEnded_ = true;
            endPart_ = part;
            break;
        }
        // A looping piece goes on from its start within the same part, so that its end runs
        // straight into its beginning; after a broken packet the next part starts it again.
        decoder_->rewind();
        if (broken || rewound) break;
        rewound = true;
    }
    if (broken) std::memset(region, 0, bytes);
    voices_[0]->unlock();
}

void KSample::stopStream() {
    if (!voices_[0]) return;
    voices_[0]->stop();
    if (std::uint8_t* all = voices_[0]->lock(0, kStreamBytes)) {
        std::memset(all, 0, kStreamBytes);
        voices_[0]->unlock();
    }
    decoder_->rewind();
}
