#pragma once
// A small step sequencer: a piece is a tempo, a key, a chord per bar and tracks of step
// patterns, rendered to a stereo loop.
#include "tools/contentgen/Synth.h"

#include <string>
#include <vector>

enum class Part {
    Melody, // digits and letters: scale degrees from the track's octave (0-9, then a-e = 10-14)
    Bass,   // x: chord root, o: its fifth, u: the root an octave up
    Chord,  // x: the bar's chord, three notes
    Arp,    // x: the next chord note, climbing
    Drum,   // any letter: hit
};

struct Track {
    Part part;
    Tone sound; // its frequency is set per note
    int octave; // MIDI note of scale degree 0 for melody, of the chord root otherwise
    // One string per bar, 16 steps each: '.' rest, '-' hold the previous note. Bars repeat
    // when the piece is longer.
    std::vector<std::string> bars;
    bool pitched = true; // drums keep their own frequencies
};

// Where the level pieces and the pieces heard on their own sit (see Piece::loudness).
inline constexpr double kInPlayLoudness = -26;
inline constexpr double kAloneLoudness = -20;

struct Piece {
    double bpm;
    int bars;
    std::vector<int> scale;  // semitones of the scale above the key
    std::vector<int> chords; // scale degree of each bar's chord root, repeating
    std::vector<Track> tracks;
    double echo = 0.25; // wet level of the stereo echo
    bool loops = true;  // a loop folds its tail onto its start; a jingle rings out
    // RMS level in dB under full scale. The level pieces play under the effects, so they sit
    // lower than the music heard on its own (menu, ending, game over).
    double loudness = kInPlayLoudness;
};

Sound renderPiece(const Piece& piece);

// Scales used by the pieces, as semitone steps above the key.
inline const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
