/*
 * Computes tones sample by sample and sums them into a caller's interleaved buffer, then shapes
 * that whole buffer in place. addTone runs each sample through oscillator or noise, low-pass,
 * high-pass and envelope before adding it, and lengthens the buffer where the tone runs past its
 * end. The sums are not clipped, so levels can pass 1 until normalize or normalizeLoudness scales
 * them back. makeLoop and wrapTail both cut the buffer to the loop length, so whatever is to ring
 * across the wrap must be mixed in before them.
 */
#include "tools/contentgen/Synth.h"

#include "tools/contentgen/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Softens a jump of the waveform at phase 0 over one sample each side, which keeps the
// harmonics above the Nyquist frequency from folding back as whistles.
double polyBlep(double p, double dt) {
    // Rises from -1 at the jump to 0 one step later. Subtracted from a saw, which stands at -1
    // there, it makes the wave start its cycle at 0.
    if (p < dt) {
        const double t = p / dt;
        return t + t - t * t - 1;
    }
    // The mirror case before the jump, from 0 up to 1: the saw's top of 1 is pulled down to 0, so
    // both sides meet.
    if (p > 1 - dt) {
        const double t = (p - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// dt: the phase step per sample.
double wave(Wave shape, double phase, double pulseWidth, double dt) {
    const double p = phase - std::floor(phase);
    switch (shape) {
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
        return 2 * p - 1 - polyBlep(p, dt);
    case Wave::Square: {
        // Phase counted from the falling edge and wrapped into 0..1, since polyBlep expects its
        // jump at 0. With pulseWidth 0.25, p = 0.1 gives 0.85.
        const double falling = p - pulseWidth - std::floor(p - pulseWidth);
        return (p < pulseWidth ? 1 : -1) + polyBlep(p, dt) - polyBlep(falling, dt);
    }
    case Wave::Noise:
        break;
    }
    return 0;
}

// One-pole smoothing coefficient for a cut-off frequency.
double onePole(double hz) {
    // The result stays between 0 and 1 for positive cut-offs: about 0.13 at 1000 Hz, and 0.94 from
    // 20000 Hz up, where the filter hardly acts.
    return 1 - std::exp(-kTwoPi * std::min(hz, 20000.0) / kSampleRate);
}

float loudestOf(const Sound& sound) {
    float loudest = 0;
    for (float sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

void scale(Sound& sound, double gain) {
    for (float& sample : sound.samples) sample *= static_cast<float>(gain);
}

// Turns a loop round by at most 10 ms either way, so that it wraps where the step from its
// last sample to its first is smallest there. A saw wave whose period divides the loop would
// otherwise wrap at its own edge, from the top of its ramp to the bottom; somewhere within
// half a period it steps least. So little a turn keeps the levels on either side of the wrap.
void wrapAtSmallestStep(Sound& sound) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    const std::size_t frames = sound.frames();
    const std::size_t reach = std::min<std::size_t>(kSampleRate / 100, frames / 2);
    // Also keeps an empty sound away from the modulo by frames below.
    if (reach == 0) return;
    // The step into `frame` from the sample before it, over every channel.
    auto cost = [&](std::size_t frame) {
        const std::size_t before = (frame + frames - 1) % frames;
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            sum += std::abs(sound.samples[frame * channels + c] -
                            sound.samples[before * channels + c]);
        }
        return sum;
    };
    std::size_t best = 0;
    float bestCost = cost(0);
    // The candidates run across the wrap: for a loop of 44100 frames, 43659 to 44099 and then 0 to
    // 440.
    for (std::size_t turn = frames - reach; turn != reach; turn = (turn + 1) % frames) {
        const float c = cost(turn);
        // Strictly less, so on a tie with frame 0 the sound is not turned.
        if (c < bestCost) {
            best = turn;
            bestCost = c;
        }
    }
    std::rotate(sound.samples.begin(),
                sound.samples.begin() + static_cast<std::ptrdiff_t>(best * channels),
                sound.samples.end());
}

} // namespace

Sound silence(double seconds, int channels) {
    Sound sound;
    sound.channels = channels;
    // The length is cut to whole frames before multiplying by the channels, so a stereo buffer
    // never ends on half a frame.
    sound.samples.assign(
        static_cast<std::size_t>(seconds * kSampleRate) * static_cast<std::size_t>(channels), 0.0f);
    return sound;
}

void addTone(Sound& sound, double at, const Tone& tone) {
    const auto start = static_cast<std::size_t>(at * kSampleRate);
    const auto count = static_cast<std::size_t>(tone.length * kSampleRate);
    if (sound.frames() < start + count)
        sound.samples.resize((start + count) * static_cast<std::size_t>(sound.channels), 0.0f);
    Random random(tone.seed);
    double phase = 0, held = 0, next = random.range(-1, 1), low = 0, high = 0;
    // Equal-power panning: the squares of the two gains add up to 1, about 0.71 each in the
    // middle.
    const double panLeft = std::sqrt((1 - tone.pan) / 2), panRight = std::sqrt((1 + tone.pan) / 2);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / tone.length;
        // Equal times give equal ratios: from 440 to 880, the halfway point is about 622. Both
        // ends must be above zero.
        double hz = tone.from * std::pow(tone.to / tone.from, progress);
        if (tone.vibratoDepth > 0)
            hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        const double previousPhase = phase;
        phase += hz / kSampleRate;
        double value;
        if (tone.wave == Wave::Noise) {
            // For noise the phase counts draws. At 441 Hz it gains 0.01 a sample, so a new value
            // comes every 100 samples and the output slides in a straight line from one to the
            // next.
            if (std::floor(phase) != std::floor(previousPhase)) {
                held = next;
                next = random.range(-1, 1);
            }
            value = held + (next - held) * (phase - std::floor(phase));
        } else {
            value = wave(tone.wave, phase, tone.pulseWidth, hz / kSampleRate);
        }
        if (tone.lowpass > 0) {
            const double end = tone.lowpassEnd > 0 ? tone.lowpassEnd : tone.lowpass;
            low += onePole(tone.lowpass * std::pow(end / tone.lowpass, progress)) * (value - low);
            value = low;
        }
        if (tone.highpass > 0) {
            // Tracks the slow part of the signal, already low-passed if that filter is on, and
            // takes it away to leave the fast part.
            high += onePole(tone.highpass) * (value - high);
            value -= high;
        }
        // The floor of 1e-4 seconds avoids dividing by zero when attack is 0; the release below
        // has the same guard.
        double level = tone.volume * std::min(1.0, t / std::max(tone.attack, 1e-4));
        if (tone.decay > 0) level *= std::exp(-t / tone.decay);
        // The release lies inside the length: a 0.2 s tone with 0.02 s release starts falling at
        // 0.18 s.
        level *= std::min(1.0, (tone.length - t) / std::max(tone.release, 1e-4));
        if (tone.tremoloDepth > 0)
            level *= 1 - tone.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * tone.tremoloHz * t));
        const auto out = (start + i) * static_cast<std::size_t>(sound.channels);
        if (sound.channels == 1) {
            sound.samples[out] += static_cast<float>(value * level);
        } else {
            sound.samples[out] += static_cast<float>(value * level * panLeft);
            sound.samples[out + 1] += static_cast<float>(value * level * panRight);
        }
    }
}

void normalize(Sound& sound, double peak) {
    const float loudest = loudestOf(sound);
    if (loudest > 0) scale(sound, peak / loudest);
}

void normalizeLoudness(Sound& sound, double rmsDb, double peak) {
    const float loudest = loudestOf(sound);
    // Silence has no level to raise, and both divisions below need a value above zero.
    if (loudest <= 0) return;
    double power = 0;
    for (float sample : sound.samples) power += double(sample) * sample;
    const double rms = std::sqrt(power / static_cast<double>(sound.samples.size()));
    // The smaller gain wins. For -20 dB (0.1) and an RMS of 0.05 the gain would be 2, but a
    // loudest sample of 0.6 under a peak of 0.9 allows 1.5.
    scale(sound, std::min(std::pow(10.0, rmsDb / 20) / rms, peak / loudest));
}

void makeLoop(Sound& sound, double loopSeconds, double fadeSeconds) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    const auto loop = static_cast<std::size_t>(loopSeconds * kSampleRate);
    const auto fade = static_cast<std::size_t>(fadeSeconds * kSampleRate);
    if (sound.frames() < loop + fade) sound.samples.resize((loop + fade) * channels, 0.0f);
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: the two parts are unrelated noise as often as not.
        const double t = static_cast<double>(i) / static_cast<double>(fade);
        // At i = 0 the head is silent and the tail full, so the loop's first frame becomes the one
        // that originally followed its last.
        const auto in = static_cast<float>(std::sin(t * std::numbers::pi / 2));
        const auto out = static_cast<float>(std::cos(t * std::numbers::pi / 2));
        for (std::size_t c = 0; c < channels; ++c) {
            float& head = sound.samples[i * channels + c];
            head = head * in + sound.samples[(loop + i) * channels + c] * out;
        }
    }
    // The cut has to wait until the fade has read the frames past the loop, and the turn below
    // needs the final length.
    sound.samples.resize(loop * channels);
    wrapAtSmallestStep(sound);
}

void wrapTail(Sound& sound, double loopSeconds) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    const std::size_t loop = static_cast<std::size_t>(loopSeconds * kSampleRate) * channels;
    if (sound.samples.size() < loop) sound.samples.resize(loop, 0.0f);
    // The modulo lets a tail longer than the loop go round again: with a loop of 4 samples, sample
    // 9 lands on 1.
    for (std::size_t i = loop; i < sound.samples.size(); ++i)
        sound.samples[(i - loop) % loop] += sound.samples[i];
    sound.samples.resize(loop);
}

void addEcho(Sound& sound, double delay, double feedback, double wet) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    const std::size_t offset = static_cast<std::size_t>(delay * kSampleRate) * channels;
    std::vector<float> echo(sound.samples.size(), 0.0f);
    // Runs forwards because each repeat feeds on echo values already written. The buffer is not
    // lengthened, so repeats past its end are lost.
    for (std::size_t i = offset; i < echo.size(); ++i) {
        // Cross the channels over on each repeat for width.
        const std::size_t source = channels == 2 ? (i - offset) ^ 1 : i - offset;
        // With feedback 0.5 the repeats come at 0.5, 0.25 and so on, before wet scales them.
        echo[i] = static_cast<float>((sound.samples[source] + echo[source]) * feedback);
    }
    for (std::size_t i = 0; i < echo.size(); ++i)
        sound.samples[i] += static_cast<float>(echo[i] * wet);
}
