// The music: the menu theme, the ending, the game-over jingle and two pieces per background.
// Each piece is a key, a chord per bar and step patterns (see tools/contentgen/Music.h).
#include "tools/contentgen/Music.h"

#include "content/Content.h"

#include <string>

namespace {

// Composes the game's music as data and queues one job for each audio file. The tones all start
// from the shared settings made here, and each tone function changes only what differs. The
// composers put those tones, with root notes and bar strings, into the tracks of a Piece, and the
// background composers pick chords and melody by variant. A table ties file names to composers. A
// composer runs only when its job does, so queuing the jobs composes nothing yet.
Tone instrument(Wave wave, double volume, double decay, double lowpass, double lowpassEnd,
                double pan) {
    Tone tone;
    tone.wave = wave;
    tone.volume = volume;
    tone.decay = decay;
    tone.lowpass = lowpass;
    tone.lowpassEnd = lowpassEnd;
    tone.pan = pan;
    tone.length = 0.05;
    tone.attack = 0.008;
    tone.release = 0.04;
    return tone;
}

Tone lead() {
    Tone tone = instrument(Wave::Square, 0.2, 0.5, 3200, 2200, 0.15);
    tone.pulseWidth = 0.25;
    tone.vibratoHz = 5.5;
    tone.vibratoDepth = 0.006;
    return tone;
}
Tone bell() {
    Tone tone = instrument(Wave::Triangle, 0.3, 0.35, 0, 0, 0.25);
    tone.length = 0.4;
    return tone;
}
Tone pluck() {
    return instrument(Wave::Saw, 0.1, 0.12, 2600, 700, -0.35);
}
Tone bass() {
    return instrument(Wave::Saw, 0.32, 0.3, 700, 250, 0);
}
// The pad swells in: an attack of 0.25 replaces the shared 0.008, and a release of 0.3 replaces
// 0.04 so that chords overlap softly instead of clicking on and off.
Tone pad() {
    Tone tone = instrument(Wave::Triangle, 0.07, 0, 1800, 1200, -0.1);
    tone.attack = 0.25;
    tone.release = 0.3;
    tone.tremoloHz = 3;
    tone.tremoloDepth = 0.2;
    return tone;
}
// Drum tones carry their own pitch in from and to, since drums() gives their track a root of 0.
// Here it falls from 150 to 42 for the thump.
Tone kick() {
    Tone tone = instrument(Wave::Sine, 0.8, 0.09, 0, 0, 0);
    tone.from = 150;
    tone.to = 42;
    tone.length = 0.3;
    tone.attack = 0.001;
    return tone;
}
Tone snare() {
    Tone tone = instrument(Wave::Noise, 0.4, 0.07, 7000, 3000, 0.05);
    // Equal ends keep the noise rate steady; the snare darkens through its lowpass, which falls
    // from 7000 to 3000.
    tone.from = tone.to = 22050;
    tone.length = 0.22;
    tone.attack = 0.001;
    return tone;
}
Tone hat() {
    Tone tone = instrument(Wave::Noise, 0.18, 0.018, 0, 0, 0.35);
    tone.from = tone.to = 22050;
    tone.highpass = 6000;
    tone.length = 0.06;
    tone.attack = 0.001;
    return tone;
}
Tone tom() {
    Tone tone = instrument(Wave::Sine, 0.5, 0.12, 0, 0, -0.25);
    tone.from = 220;
    tone.to = 110;
    tone.length = 0.3;
    tone.attack = 0.002;
    return tone;
}

// Takes the bars by value so that the list can be moved into the track. The root stays 0 because
// the tone already holds the pitch.
Track drums(Tone sound, std::vector<std::string> bars) {
    return {Part::Drum, sound, 0, std::move(bars), false};
}

// One silent bar of 16 steps, the same length as the bar strings it stands among. It is built at
// program start, so no composer may run from another file's static initialiser.
const std::string kRest = "................";

// Menu theme: A minor, i - VI - III - VII; the melody enters after eight bars.
Piece intro() {
    // The second number matches the 16 bars of the melody below. Chords count scale steps from 0,
    // so {0, 5, 2, 6} gives i, VI, III and VII.
    Piece piece{112, 16, kMinor, {0, 5, 2, 6}, {}};
    piece.loudness = kAloneLoudness;
    // Tracks may list fewer bars than the piece has; keep each count a divisor of 16 (here 16, 1,
    // 2 and 8) so that patterns end together. The roots 69, 57 and 45 lie whole octaves apart,
    // which keeps the tracks in one key.
    piece.tracks = {
        {Part::Melody,
         lead(),
         69,
         {kRest, kRest, kRest, kRest, kRest, kRest, kRest, kRest, "4---2-0-4---5-4-",
          "2---0-2-4-2-0---", "7---5-4-2---4-5-", "4-----------....", "4---2-0-4---5-7-",
          "9---7-5-4---2-0-", "2-4-5-4-2-0-2---", "0-----------...."}},
        {Part::Arp, pluck(), 57, {"x.x.x.x.x.x.x.x."}},
        {Part::Bass, bass(), 45, {"x-..x-..x-.ox-.."}},
        {Part::Chord, pad(), 57, {"x---------------"}},
        drums(kick(), {"x.......x.......", "x.......x...x..."}),
        drums(snare(), {kRest, kRest, kRest, kRest, "....x.......x...", "....x.......x...",
                        "....x.......x...", "....x.......x.x."}),
        drums(hat(), {"..x...x...x...x."}),
    };
    return piece;
}

// The ending: C major, I - V - vi - IV, bright and broad.
Piece congrats() {
    Piece piece{100, 16, kMajor, {0, 4, 5, 3}, {}};
    piece.loudness = kAloneLoudness;
    // The bell sounds in the even bars only. In bars 2, 4 and 6 it strikes at the ninth step, just
    // where the lead starts its long held note.
    piece.tracks = {
        {Part::Melody,
         lead(),
         72,
         {"4---4-5-7---5-4-", "2---2-4-5-------", "7---7-9-b---9-7-", "5---4-2-4-------",
          "4---4-5-7---9-b-", "c---b-9-7-------", "9-7-5-4-2-4-5-2-", "0---------------"}},
        {Part::Melody,
         bell(),
         84,
         {kRest, "........7.......", kRest, "........4.......", kRest, "........7.......", kRest,
          "0..............."}},
        {Part::Arp, pluck(), 60, {"x.x.x.x.x.x.x.x."}},
        {Part::Bass, bass(), 48, {"x---x---x---o---"}},
        {Part::Chord, pad(), 60, {"x-------x-------"}},
        drums(kick(), {"x.......x.......", "x.......x...x..."}),
        drums(snare(), {"....x.......x...", "....x.......x..x"}),
        drums(hat(), {"x.x.x.x.x.x.x.x."}),
    };
    return piece;
}

// Game over: a short falling phrase that rings out.
Piece gameOver() {
    Piece piece{90, 2, kMinor, {0, 0}, {}};
    // The one piece that does not loop; its two bars end on a held note, and the echo carries the
    // sound on.
    piece.loops = false;
    piece.loudness = kAloneLoudness;
    piece.echo = 0.35;
    piece.tracks = {
        {Part::Melody, lead(), 69, {"7---5---4---2---", "0---------------"}},
        {Part::Bass, bass(), 45, {"x---------------", "x---------------"}},
        {Part::Chord, pad(), 57, {"x---------------"}},
    };
    return piece;
}

// Jungle: E minor, toms and a bouncing bass.
Piece jungle(int variant) {
    // Both arms spell out the vector type because a bare brace list cannot stand in a conditional
    // expression. Variant 0 takes {0, 6, 5, 6}, variant 1 {0, 3, 6, 4}.
    Piece piece{
        124, 16, kMinor, variant ? std::vector<int>{0, 3, 6, 4} : std::vector<int>{0, 6, 5, 6}, {}};
    const std::vector<std::string> melodyA = {"0-3-4-7-.-7-4-3-", "4-----3-0-------",
                                              "0-3-4-7-9-7-4-7-", "a-------9-7-----"};
    const std::vector<std::string> melodyB = {"7-7-9-7-4---3-4-", "0-------3-------",
                                              "7-7-9-b-a---9-7-", "9-------7-------"};
    // The variant changes the chords, the melody and the melody's tone; bass, arpeggio, pad and
    // drums are common to both. A new melody needs four bars to stay in step with the four chords.
    piece.tracks = {
        {Part::Melody, variant ? bell() : lead(), 76, variant ? melodyB : melodyA},
        {Part::Bass, bass(), 40, {"x..x..x.x..x.ox."}},
        {Part::Arp, pluck(), 64, {"x...x...x.x.x..."}},
        {Part::Chord, pad(), 52, {"x---------------"}},
        drums(kick(), {"x.....x...x.....", "x.....x...x...x."}),
        drums(tom(), {"..x.....x..x..x.", ".....x.x..x.x..."}),
        drums(snare(), {"....x.......x..."}),
        drums(hat(), {"xx.xxx.xxx.xxx.x"}),
    };
    return piece;
}

// Sea: D dorian, flowing arpeggios over a soft beat.
Piece sea(int variant) {
    Piece piece{104,
                16,
                kDorian,
                variant ? std::vector<int>{0, 3, 4, 3} : std::vector<int>{0, 6, 3, 4},
                {}};
    const std::vector<std::string> melodyA = {"4-----5-4-2-0---", "2-----4-5-------",
                                              "7-----9-7-5-4---", "5-----4-2-------"};
    const std::vector<std::string> melodyB = {"9-------7---5---", "4---5---7-------",
                                              "9-------b---9---", "7---5---4-------"};
    // The melody fills all 16 bars: four silent, four of melodyA, four that depend on the variant,
    // four silent. Variant 0 therefore plays melodyA twice, and a loop has eight bars without
    // melody around its joint.
    piece.tracks = {
        {Part::Melody,
         bell(),
         74,
         {kRest, kRest, kRest, kRest, melodyA[0], melodyA[1], melodyA[2], melodyA[3],
          variant ? melodyB[0] : melodyA[0], variant ? melodyB[1] : melodyA[1],
          variant ? melodyB[2] : melodyA[2], variant ? melodyB[3] : melodyA[3], kRest, kRest, kRest,
          kRest}},
        {Part::Arp, pluck(), 62, {"x.xxx.xxx.xxx.xx"}},
        {Part::Bass, bass(), 38, {"x-------o---x---"}},
        {Part::Chord, pad(), 62, {"x---------------"}},
        drums(kick(), {"x.......x.......", "x.........x....."}),
        drums(snare(), {"........x.......", "........x......x"}),
        drums(hat(), {"..x...x...x...x."}),
    };
    return piece;
}

// Volcano: C minor, driving eighths and a hard beat.
Piece volcano(int variant) {
    Piece piece{
        140, 16, kMinor, variant ? std::vector<int>{0, 0, 5, 4} : std::vector<int>{0, 5, 6, 4}, {}};
    const std::vector<std::string> melodyA = {"7-7-7-5-7---a-9-", "7-------5-4-----",
                                              "4-4-4-2-4---7-5-", "4-------3-2-----"};
    const std::vector<std::string> melodyB = {"0-2-3-4-7---4-3-", "4-------7-------",
                                              "9-7-4-3-4---3-2-", "0-------7-------"};
    // Unlike the jungle, both variants keep the lead tone, so only chords and melody tell them
    // apart. The kick falls on every fourth step and the bass fills all 16.
    piece.tracks = {
        {Part::Melody, lead(), 72, variant ? melodyB : melodyA},
        {Part::Bass, bass(), 36, {"xuxuxuxuxuxuxoxo"}},
        {Part::Chord, pad(), 60, {"x-------x-------"}},
        drums(kick(), {"x...x...x...x...", "x...x...x...x.x."}),
        drums(snare(), {"....x.......x...", "....x.......x.xx"}),
        drums(hat(), {"x.x.x.x.x.x.x.x."}),
    };
    return piece;
}

struct MusicFile {
    const char* file;
    Piece (*compose)();
};

// The composers take no argument, so lambdas without captures bind the variant; only such lambdas
// convert to the plain function pointer in MusicFile.
constexpr MusicFile kMusic[] = {
    {"intro.ogg", intro},
    {"congrats.ogg", congrats},
    {"gameover.ogg", gameOver},
    {"jungle1.ogg", [] { return jungle(0); }},
    {"jungle2.ogg", [] { return jungle(1); }},
    {"sea1.ogg", [] { return sea(0); }},
    {"sea2.ogg", [] { return sea(1); }},
    {"volcano1.ogg", [] { return volcano(0); }},
    {"volcano2.ogg", [] { return volcano(1); }},
};

} // namespace

void addMusicJobs(Jobs& jobs) {
    for (const MusicFile& music : kMusic) {
        // The job runs after this loop has ended. Capturing by reference still holds because music
        // refers to an element of kMusic, which lives as long as the program; a copy made in the
        // loop would not.
        jobs.push_back({music.file, 10, [&music](Output& out) {
                            return out.sound(std::string("audio/") + music.file,
                                             renderPiece(music.compose()), 0.45f);
                        }});
    }
}
