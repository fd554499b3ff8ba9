#pragma once
// Sound building blocks: tones from oscillators or noise with envelopes, glides, vibrato and
// filters, mixed into a Sound; plus the finishing steps shared by effects and music.
#include "tools/contentgen/Sound.h"

#include <cstdint>

enum class Wave { Sine, Triangle, Saw, Square, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    // Frequency at the start and the end, gliding exponentially. For noise: how often a new
    // random value is drawn (high: hiss, low: rumble).
    double from = 440;
    double to = 440;
    double length = 0.2;
    double attack = 0.005;
    // Exponential decay time constant in seconds; 0 holds the level until the release.
    double decay = 0;
    double release = 0.02;
    double volume = 0.5;
    double vibratoHz = 0;
    double vibratoDepth = 0; // as a fraction of the frequency
    double tremoloHz = 0;
    double tremoloDepth = 0;
    // One-pole filters; 0 leaves them off. The low-pass glides from lowpass to lowpassEnd.
    double lowpass = 0;
    double lowpassEnd = 0;
    double highpass = 0;
    // Square waves: the fraction of the cycle spent high.
    double pulseWidth = 0.5;
    // -1 left .. 1 right, for stereo sounds.
    double pan = 0;
    std::uint32_t seed = 1;
};

Sound silence(double seconds, int channels = 1);
// Mixes the tone into the sound, starting at the given time in seconds.
void addTone(Sound& sound, double at, const Tone& tone);
// Scales the sound so that its loudest sample has the given level.
void normalize(Sound& sound, double peak);
// Scales the sound to an RMS level in dB under full scale, or less where its loudest sample
// would pass `peak`.
void normalizeLoudness(Sound& sound, double rmsDb, double peak);
// Cuts the sound to loopSeconds and folds what follows into its start with a crossfade, so
// that its end runs into its beginning without a click, and turns it round a little to wrap
// where it steps least.
void makeLoop(Sound& sound, double loopSeconds, double fadeSeconds);
// Cuts the sound to loopSeconds and adds what rang on past the end onto its beginning: a
// repeated piece hears its own tail there.
void wrapTail(Sound& sound, double loopSeconds);
// A stereo echo: each repeat delay seconds later and feedback times as loud.
void addEcho(Sound& sound, double delay, double feedback, double wet);
