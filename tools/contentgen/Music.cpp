/*
 * Renders a piece by walking its tracks bar by bar and step by step, turning each pattern
 * character into MIDI notes and mixing one tone per note into a shared stereo buffer. Echo, tail
 * folding and loudness then work on the whole mix, in that order. A piece needs at least one chord
 * and each track at least one bar string, since both are indexed modulo their size.
 */
#include "tools/contentgen/Music.h"

#include <cmath>

namespace {

constexpr int kSteps = 16;

// Note 69 is 440 Hz and 12 notes double the frequency, so 57 gives 220 Hz.
double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

// Semitones of a scale degree, counting octaves for degrees past the scale.
int semitones(const std::vector<int>& scale, int degree) {
    const int size = static_cast<int>(scale.size());
    // Division rounds toward zero, so negative degrees are shifted to round down. In a seven-note
    // scale degree -1 gives octave -1 and index 6, which in kMajor is 11 - 12 = -1.
    const int octave = degree >= 0 ? degree / size : (degree - size + 1) / size;
    return scale[static_cast<std::size_t>(degree - octave * size)] + 12 * octave;
}

int melodyDegree(char step) {
    if (step >= '0' && step <= '9') return step - '0';
    if (step >= 'a' && step <= 'e') return step - 'a' + 10;
    return -1;
}

// The notes one step of a track starts (several for a chord).
std::vector<double> notesFor(const Piece& piece, const Track& track, char step, int bar,
                             int& arpIndex) {
    const int root = piece.chords[static_cast<std::size_t>(bar) % piece.chords.size()];
    auto chordNote = [&](int index) {
        // Steps of two degrees stack thirds within the scale. In kMinor with root 5 and octave 48,
        // the indices 0, 1 and 2 give 56, 60 and 63.
        return track.octave + semitones(piece.scale, root + 2 * index) - semitones(piece.scale, 0);
    };
    switch (track.part) {
    case Part::Melody: {
        const int degree = melodyDegree(step);
        if (degree < 0) return {};
        return {double(track.octave + semitones(piece.scale, degree))};
    }
    case Part::Bass:
        if (step == 'x') return {double(chordNote(0))};
        if (step == 'o')
            return {double(chordNote(0) + semitones(piece.scale, root + 4) -
                           semitones(piece.scale, root))};
        if (step == 'u') return {double(chordNote(0) + 12)};
        return {};
    case Part::Chord:
        if (step != 'x') return {};
        return {double(chordNote(0)), double(chordNote(1)), double(chordNote(2))};
    case Part::Arp:
        if (step != 'x') return {};
        {
            // Root, third, fifth, then the root an octave up.
            const int index = arpIndex++ % 4;
            return {double(index == 3 ? chordNote(0) + 12 : chordNote(index))};
        }
    case Part::Drum:
        // The 0 only marks a hit; its pitch matters only on a pitched track.
        return step != '.' && step != '-' ? std::vector<double>{0} : std::vector<double>{};
    }
    return {};
}

} // namespace

Sound renderPiece(const Piece& piece) {
    // A step is a quarter of a beat: 0.125 s at 120 bpm, so a bar lasts 2 s.
    const double stepSeconds = 60.0 / piece.bpm / 4;
    const double length = stepSeconds * kSteps * piece.bars;
    // The two extra seconds give releases and echoes room to ring past the last bar.
    Sound sound = silence(length + 2, 2);
    std::uint32_t seed = 1;
    for (const Track& track : piece.tracks) {
        int arpIndex = 0;
        for (int bar = 0; bar < piece.bars; ++bar) {
            const std::string& pattern =
                track.bars[static_cast<std::size_t>(bar) % track.bars.size()];
            for (int step = 0; step < kSteps && step < static_cast<int>(pattern.size()); ++step) {
                const std::vector<double> notes =
                    notesFor(piece, track, pattern[step], bar, arpIndex);
                if (notes.empty()) continue;
                int held = 1;
                // Counts the dashes after the note. The search ends with this bar's string, so a
                // hold never crosses into the next bar.
                while (step + held < static_cast<int>(pattern.size()) &&
                       pattern[step + held] == '-')
                    ++held;
                for (double midi : notes) {
                    Tone tone = track.sound;
                    if (track.pitched) {
                        // Keeps the glide of the track's tone: one falling from 200 to 100 Hz
                        // falls from 440 to 220 Hz on note 69.
                        const double ratio = tone.to / tone.from;
                        tone.from = noteHz(midi);
                        tone.to = tone.from * ratio;
                    }
                    tone.length = std::max(tone.length, held * stepSeconds);
                    // A new seed per tone keeps noise hits from being identical, yet each render
                    // repeats exactly.
                    tone.seed = seed++;
                    addTone(sound, (bar * kSteps + step) * stepSeconds, tone);
                }
            }
        }
    }
    // Comes before wrapTail so that echoes past the end also land on the loop's start.
    if (piece.echo > 0) addEcho(sound, stepSeconds * 3, 0.35, piece.echo);
    if (piece.loops) {
        wrapTail(sound, length);
    }
    // Last, because echo and folding change the level.
    normalizeLoudness(sound, piece.loudness, 0.85);
    return sound;
}
