// The sound bank's effects, each a recipe of synthesized tones. Six of them loop: they are
// made longer than their loop and folded back onto their start.
#include "content/Content.h"
#include "tools/contentgen/Synth.h"

#include <string>

namespace {

// The base of every hiss, crackle and burst here. One rate goes into both ends, so it doesn't
// glide, and the 2 ms attack keeps the start sharp; recipes that should swell overwrite it
// afterwards. Layers that should not repeat the same noise need different seeds.
Tone noise(double rate, double length, double volume, double decay, std::uint32_t seed = 1) {
    Tone tone;
    tone.wave = Wave::Noise;
    tone.from = tone.to = rate;
    tone.length = length;
    tone.volume = volume;
    tone.decay = decay;
    tone.attack = 0.002;
    tone.seed = seed;
    return tone;
}

// Equal ends hold one pitch, as in the notes of waveStart(). With the default decay of 0, the
// recipes shape the tone by attack, release or tremolo instead.
Tone sweep(Wave wave, double from, double to, double length, double volume, double decay = 0) {
    Tone tone;
    tone.wave = wave;
    tone.from = from;
    tone.to = to;
    tone.length = length;
    tone.volume = volume;
    tone.decay = decay;
    return tone;
}

// Works on a copy and returns it, so the caller's tone stays unfiltered and can be reused, as
// trumpet() does. Equal cutoffs keep the filter still; a falling one darkens the sound and a
// rising one brightens it.
Tone filtered(Tone tone, double from, double to) {
    tone.lowpass = from;
    tone.lowpassEnd = to;
    return tone;
}

// Three layers: a noise burst that darkens, a sine that drops to 0.3 of its pitch, and a late
// rumble. Their durations and decays scale with length, so one recipe serves small and large
// blasts. At length 0.45 and body 180, the sine falls from 180 to 54 Hz in 0.27 s.
Sound explosion(double length, double body, std::uint32_t seed) {
    Sound s = silence(length);
    addTone(s, 0, filtered(noise(22050, length, 1.0, length * 0.3, seed), 6000, 200));
    addTone(s, 0, sweep(Wave::Sine, body, body * 0.3, length * 0.6, 0.9, length * 0.2));
    // The next seed keeps the rumble from being the same noise as the burst. It starts 0.02 s late
    // and lasts 0.8 of the length, so at 0.45 s it ends at 0.38 s, inside the buffer.
    addTone(s, 0.02, filtered(noise(900, length * 0.8, 0.6, length * 0.3, seed + 1), 1500, 100));
    return s;
}

Sound insectExplosion() {
    Sound s = explosion(0.45, 180, 3);
    // A short square drop on top gives the small blast a sharp front; it is over after 0.12 s
    // while the explosion rings on.
    addTone(s, 0, sweep(Wave::Square, 900, 200, 0.12, 0.3, 0.05));
    return s;
}

Sound alienHit() {
    Sound s = silence(0.12);
    addTone(s, 0, sweep(Wave::Square, 1400, 700, 0.08, 0.4, 0.03));
    addTone(s, 0, filtered(noise(22050, 0.05, 0.5, 0.015), 8000, 3000));
    return s;
}

Sound snakeDeath() {
    Sound s = silence(0.9);
    Tone wail = sweep(Wave::Saw, 600, 80, 0.85, 0.5, 0.35);
    // The vibrato has to be set before the tone goes through filtered(), which copies it as it is
    // at that moment.
    wail.vibratoHz = 14;
    wail.vibratoDepth = 0.08;
    addTone(s, 0, filtered(wail, 3000, 400));
    addTone(s, 0.05, filtered(noise(22050, 0.7, 0.5, 0.2, 5), 4000, 200));
    return s;
}

Sound waveStart() {
    Sound s = silence(0.7);
    // C, E, G and the C above, a rising major chord. The notes start 0.07 s apart and overlap; the
    // last runs from 0.21 to 0.61 s, within the 0.7 s of the buffer.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        Tone chime = sweep(Wave::Triangle, notes[i], notes[i], 0.4, 0.4, 0.15);
        addTone(s, i * 0.07, chime);
        // A quieter and shorter sine an octave above each note adds a bell-like edge.
        addTone(s, i * 0.07, sweep(Wave::Sine, notes[i] * 2, notes[i] * 2, 0.3, 0.15, 0.08));
    }
    return s;
}

Sound shot() {
    Sound s = silence(0.14);
    Tone pew = sweep(Wave::Square, 2200, 500, 0.13, 0.35, 0.06);
    // A pulse narrower than an even square makes the tone thinner.
    pew.pulseWidth = 0.3;
    addTone(s, 0, filtered(pew, 9000, 2000));
    return s;
}

Sound fireball() {
    Sound s = silence(0.5);
    // The cutoff opens from 600 to 5000 Hz, the reverse of an explosion, so the noise grows
    // brighter as it flies off. The longer attack replaces the 2 ms of noise() to make it swell.
    Tone whoosh = filtered(noise(22050, 0.45, 0.8, 0.2, 7), 600, 5000);
    whoosh.attack = 0.03;
    addTone(s, 0, whoosh);
    addTone(s, 0, sweep(Wave::Sine, 120, 300, 0.35, 0.4, 0.15));
    return s;
}

Sound blast() {
    Sound s = silence(0.6);
    // The sine falls while the noise below opens up and the saw climbs, so the blast has weight
    // and lift at once.
    addTone(s, 0, sweep(Wave::Sine, 160, 40, 0.4, 0.9, 0.15));
    addTone(s, 0, filtered(noise(22050, 0.55, 0.7, 0.2, 9), 1500, 7000));
    addTone(s, 0, filtered(sweep(Wave::Saw, 300, 1200, 0.3, 0.3, 0.1), 4000, 4000));
    return s;
}

Sound fireballHit() {
    Sound s = silence(0.3);
    addTone(s, 0, filtered(noise(22050, 0.28, 0.7, 0.08, 11), 9000, 1500));
    addTone(s, 0, sweep(Wave::Triangle, 500, 150, 0.15, 0.4, 0.05));
    return s;
}

Sound weirdExplosion() {
    // Builds on the common explosion with a body of 90 Hz, then lays a falling ring with a fast,
    // deep vibrato over it.
    Sound s = explosion(1.2, 90, 13);
    Tone ring = sweep(Wave::Sine, 1200, 60, 1.0, 0.35, 0.4);
    ring.vibratoHz = 31;
    ring.vibratoDepth = 0.3;
    addTone(s, 0, ring);
    return s;
}

Sound shipHit() {
    Sound s = silence(0.35);
    addTone(s, 0, sweep(Wave::Square, 220, 60, 0.3, 0.5, 0.1));
    addTone(s, 0, filtered(noise(3000, 0.3, 0.7, 0.08, 15), 4000, 500));
    return s;
}

Sound worm() {
    Sound s = silence(0.6);
    for (int i = 0; i < 5; ++i) {
        // Each bubble starts 45 Hz and ends 80 Hz above the one before: 200 to 500 Hz, then 245 to
        // 580 Hz, up to 380 to 820 Hz. At 0.09 s long and 0.1 s apart, they leave a short gap
        // between them.
        Tone bubble = sweep(Wave::Sine, 200 + i * 45.0, 500 + i * 80.0, 0.09, 0.5, 0.04);
        addTone(s, i * 0.1, bubble);
    }
    return s;
}

Sound laser() {
    Sound s = silence(0.35);
    Tone zap = sweep(Wave::Saw, 3000, 300, 0.3, 0.4, 0.12);
    zap.vibratoHz = 60;
    zap.vibratoDepth = 0.05;
    addTone(s, 0, filtered(zap, 10000, 1500));
    addTone(s, 0, sweep(Wave::Sine, 1500, 200, 0.25, 0.3, 0.1));
    return s;
}

Sound tinyLaser() {
    Sound s = silence(0.16);
    addTone(s, 0, filtered(sweep(Wave::Square, 3500, 1200, 0.15, 0.3, 0.05), 9000, 3000));
    return s;
}

Sound missile() {
    Sound s = silence(0.7);
    Tone hiss = filtered(noise(22050, 0.65, 0.6, 0.3, 17), 1500, 6000);
    hiss.attack = 0.04;
    addTone(s, 0, hiss);
    addTone(s, 0, sweep(Wave::Saw, 90, 180, 0.5, 0.3, 0.25));
    return s;
}

Sound flyShot() {
    Sound s = silence(0.2);
    addTone(s, 0, sweep(Wave::Triangle, 700, 1400, 0.18, 0.45, 0.08));
    addTone(s, 0, filtered(noise(22050, 0.1, 0.2, 0.04, 19), 6000, 2000));
    return s;
}

Sound fireWolf() {
    Sound s = silence(0.45);
    addTone(s, 0, filtered(sweep(Wave::Saw, 400, 100, 0.4, 0.5, 0.15), 3000, 600));
    addTone(s, 0, filtered(noise(22050, 0.3, 0.4, 0.1, 21), 5000, 1000));
    return s;
}

Sound egg() {
    Sound s = silence(0.25);
    addTone(s, 0, sweep(Wave::Sine, 300, 700, 0.08, 0.6, 0.05));
    // Starts 0.02 s before the first tone ends, so the rise runs into the fall without a gap.
    addTone(s, 0.06, sweep(Wave::Sine, 500, 250, 0.15, 0.4, 0.05));
    return s;
}

Sound eyeGloup() {
    Sound s = silence(0.4);
    Tone gloop = sweep(Wave::Sine, 150, 500, 0.2, 0.7, 0.1);
    gloop.vibratoHz = 25;
    gloop.vibratoDepth = 0.2;
    addTone(s, 0, gloop);
    addTone(s, 0.12, sweep(Wave::Sine, 600, 200, 0.2, 0.4, 0.06));
    return s;
}

Sound birth() {
    Sound s = silence(0.8);
    // Has no decay, so the attack and release set below give the tone its whole shape.
    Tone rise = sweep(Wave::Triangle, 200, 1200, 0.7, 0.45, 0);
    rise.vibratoHz = 8;
    rise.vibratoDepth = 0.04;
    rise.attack = 0.1;
    rise.release = 0.2;
    addTone(s, 0, rise);
    addTone(s, 0, filtered(noise(22050, 0.7, 0.15, 0.3, 23), 2000, 8000));
    return s;
}

// One recipe for both directions: back swaps the ends of the glide, so leaving climbs from 300 to
// 2400 Hz and returning falls the same way.
Sound teleport(bool back) {
    Sound s = silence(0.9);
    for (int i = 0; i < 3; ++i) {
        Tone shimmer = sweep(Wave::Sine, back ? 2400 : 300, back ? 300 : 2400, 0.8, 0.3, 0);
        // Spreads the three voices by factors of 1, 1.26 and 1.52, so a climb starts at 300, 378
        // and 456 Hz. Both ends are scaled alike, which keeps the intervals constant through the
        // glide.
        shimmer.from *= 1 + i * 0.26;
        shimmer.to *= 1 + i * 0.26;
        // Different tremolo rates, 18, 23 and 28 Hz, keep the voices from pulsing together.
        shimmer.tremoloHz = 18 + i * 5.0;
        shimmer.tremoloDepth = 0.7;
        shimmer.attack = 0.05;
        shimmer.release = 0.2;
        addTone(s, i * 0.03, shimmer);
    }
    return s;
}

Sound fireSnake() {
    Sound s = silence(0.5);
    Tone hiss = filtered(noise(22050, 0.45, 0.6, 0.2, 25), 2500, 8000);
    hiss.tremoloHz = 30;
    hiss.tremoloDepth = 0.6;
    addTone(s, 0, hiss);
    return s;
}

Sound alert() {
    Sound s = silence(0.9);
    for (int i = 0; i < 2; ++i) {
        Tone beep = sweep(Wave::Triangle, 880, 880, 0.18, 0.35, 0);
        beep.lowpass = 4000;
        addTone(s, i * 0.4, beep);
        // Copied after the lowpass is set, so the low tone keeps it. The beeps alternate 880, 660,
        // 880, 660 Hz at 0, 0.2, 0.4 and 0.6 s.
        Tone low = beep;
        low.from = low.to = 660;
        addTone(s, i * 0.4 + 0.2, low);
    }
    return s;
}

Sound trumpet(double from, double to, double length, std::uint32_t seed) {
    // The extra 0.1 s holds the second voice, which starts 0.02 s late and would otherwise run
    // past the end.
    Sound s = silence(length + 0.1);
    Tone roar = sweep(Wave::Saw, from, to, length, 0.5, 0);
    roar.vibratoHz = 7;
    roar.vibratoDepth = 0.05;
    roar.attack = 0.08;
    roar.release = 0.25;
    addTone(s, 0, filtered(roar, 1800, 900));
    // Takes over the vibrato, attack and release of the first voice but not its filter, which went
    // to a copy. A factor of 1.5 puts it a fifth higher: 220 to 330 Hz becomes 330 to 495 Hz.
    Tone second = roar;
    second.from *= 1.5;
    second.to *= 1.5;
    second.volume = 0.25;
    addTone(s, 0.02, filtered(second, 2500, 1200));
    addTone(s, 0, filtered(noise(22050, length, 0.2, 0, seed), 1200, 600));
    return s;
}

Sound bigLaser() {
    Sound s = silence(0.8);
    Tone beam = sweep(Wave::Saw, 110, 90, 0.75, 0.5, 0.4);
    beam.vibratoHz = 40;
    beam.vibratoDepth = 0.1;
    addTone(s, 0, filtered(beam, 4000, 800));
    addTone(s, 0, sweep(Wave::Sine, 2000, 400, 0.6, 0.3, 0.2));
    return s;
}

Sound razorSwish() {
    Sound s = silence(0.9);
    Tone swish = filtered(noise(22050, 0.85, 0.7, 0, 27), 500, 9000);
    swish.attack = 0.2;
    swish.release = 0.5;
    addTone(s, 0, swish);
    Tone rise = sweep(Wave::Saw, 80, 320, 0.85, 0.25, 0);
    rise.attack = 0.3;
    rise.release = 0.4;
    addTone(s, 0, filtered(rise, 2000, 2000));
    return s;
}

Sound gotBonus() {
    Sound s = silence(0.3);
    addTone(s, 0, sweep(Wave::Square, 988, 988, 0.06, 0.3, 0));
    // Starts exactly where the first note stops, at 0.06 s, and is a fourth higher.
    addTone(s, 0.06, sweep(Wave::Square, 1319, 1319, 0.2, 0.3, 0.08));
    return s;
}

// Loops: every recipe runs past its loop and is folded back.
Sound electricLoop() {
    // The 0.2 s past the loop must be the same in the buffer, in the tones and in makeLoop(), or
    // the folded tail would be partly silent or cut. The hum, its vibrato and the crackle's
    // tremolo run 200, 10 and 26 whole cycles in 2 s, so they meet at the seam.
    constexpr double kLoop = 2.0;
    Sound s = silence(kLoop + 0.2);
    Tone hum = sweep(Wave::Saw, 100, 100, kLoop + 0.2, 0.3, 0);
    hum.lowpass = 1500;
    hum.vibratoHz = 5;
    hum.vibratoDepth = 0.01;
    addTone(s, 0, hum);
    Tone crackle = noise(22050, kLoop + 0.2, 0.35, 0, 29);
    crackle.tremoloHz = 13;
    crackle.tremoloDepth = 0.9;
    crackle.highpass = 3000;
    addTone(s, 0, crackle);
    makeLoop(s, kLoop, 0.2);
    return s;
}

Sound octopusLoop() {
    constexpr double kLoop = 1.6;
    Sound s = silence(kLoop + 0.2);
    Tone zap = sweep(Wave::Square, 55, 55, kLoop + 0.2, 0.25, 0);
    zap.vibratoHz = 9;
    zap.vibratoDepth = 0.3;
    zap.lowpass = 2500;
    addTone(s, 0, zap);
    for (int i = 0; i < 12; ++i) {
        // Each spark has its own seed, from 31 to 42. The last one starts at 1.65 s, past the 1.6
        // s loop, and so lies in the tail that is folded back to 0.05 s.
        Tone spark = filtered(noise(22050, 0.08, 0.5, 0.02, 31 + i), 12000, 3000);
        addTone(s, i * 0.15, spark);
    }
    makeLoop(s, kLoop, 0.2);
    return s;
}

// A steady throb, four beats a loop: the tremolo runs a whole number of cycles per loop.
Sound pumpLoop() {
    constexpr double kLoop = 1.0;
    Sound s = silence(kLoop + 0.1);
    Tone throb = sweep(Wave::Saw, 55, 55, kLoop + 0.1, 0.6, 0);
    throb.lowpass = 700;
    throb.tremoloHz = 4;
    throb.tremoloDepth = 0.85;
    addTone(s, 0, throb);
    Tone hiss = noise(22050, kLoop + 0.1, 0.25, 0, 41);
    hiss.highpass = 5000;
    // Must match the tremolo of the throb, so that the hiss pulses on the same beats.
    hiss.tremoloHz = 4;
    hiss.tremoloDepth = 0.9;
    addTone(s, 0, hiss);
    makeLoop(s, kLoop, 0.1);
    return s;
}

Sound beamingLoop() {
    constexpr double kLoop = 2.0;
    Sound s = silence(kLoop + 0.25);
    // The notes of an A major chord. Their cycles don't all come out whole in 2 s, so the fold has
    // to smooth the seam, but the 6 Hz vibrato and 4 Hz tremolo do fit.
    for (double hz : {220.0, 277.2, 329.6}) {
        Tone warble = sweep(Wave::Sine, hz, hz, kLoop + 0.25, 0.25, 0);
        warble.vibratoHz = 6;
        warble.vibratoDepth = 0.03;
        warble.tremoloHz = 4;
        warble.tremoloDepth = 0.5;
        addTone(s, 0, warble);
    }
    makeLoop(s, kLoop, 0.25);
    return s;
}

// Chuffing steam, four puffs a loop.
Sound tchooLoop() {
    constexpr double kLoop = 1.2;
    Sound s = silence(kLoop + 0.1);
    Tone puffs = filtered(noise(22050, kLoop + 0.1, 0.7, 0, 51), 2500, 2500);
    // Derived from the loop length, about 3.33 Hz for 1.2 s, so there are still four puffs if
    // kLoop changes.
    puffs.tremoloHz = 4 / kLoop;
    puffs.tremoloDepth = 0.9;
    addTone(s, 0, puffs);
    addTone(s, 0, sweep(Wave::Triangle, 140, 140, kLoop + 0.1, 0.2, 0));
    makeLoop(s, kLoop, 0.1);
    return s;
}

Sound razorLaserLoop() {
    constexpr double kLoop = 1.5;
    Sound s = silence(kLoop + 0.2);
    Tone buzz = sweep(Wave::Saw, 82.4, 82.4, kLoop + 0.2, 0.35, 0);
    buzz.lowpass = 3500;
    buzz.vibratoHz = 22;
    buzz.vibratoDepth = 0.04;
    addTone(s, 0, buzz);
    Tone fizz = noise(22050, kLoop + 0.2, 0.25, 0, 61);
    fizz.highpass = 4000;
    addTone(s, 0, fizz);
    // Practically four octaves above the 82.4 Hz buzz, so the whine blends with it.
    addTone(s, 0, sweep(Wave::Sine, 1318.5, 1318.5, kLoop + 0.2, 0.12, 0));
    makeLoop(s, kLoop, 0.2);
    return s;
}

// Ties an output file name to its recipe. The plain function pointer also takes lambdas without
// captures, which is how the recipes with parameters get their values in the table.
struct Effect {
    const char* file;
    Sound (*make)();
};

constexpr Effect kEffects[] = {
    {"insectexplo.wav", insectExplosion},
    {"simplealienhit.ogg", alienHit},
    {"explowolf.wav", [] { return explosion(1.4, 70, 33); }},
    {"snakedead.ogg", snakeDeath},
    {"wavestart.ogg", waveStart},
    {"shot.wav", shot},
    {"electric.wav", electricLoop},
    {"fireball.wav", fireball},
    {"tir2.ogg", blast},
    {"fireballhit.wav", fireballHit},
    {"octopus.wav", octopusLoop},
    {"pump.ogg", pumpLoop},
    {"weirdxplo.ogg", weirdExplosion},
    {"beaming.wav", beamingLoop},
    {"mante.wav", shipHit},
    {"worm.ogg", worm},
    {"tchoo.wav", tchooLoop},
    {"laser.wav", laser},
    {"laserguntiny2.ogg", tinyLaser},
    {"missile.ogg", missile},
    {"flyshot.ogg", flyShot},
    {"firewolf.ogg", fireWolf},
    {"oeuf.wav", egg},
    {"eyegloup.wav", eyeGloup},
    {"birth.ogg", birth},
    {"razorlaser.ogg", razorLaserLoop},
    {"explowe.ogg", [] { return explosion(0.9, 110, 35); }},
    {"teleport.ogg", [] { return teleport(false); }},
    {"teleportback.ogg", [] { return teleport(true); }},
    {"firesnake.wav", fireSnake},
    {"alert.ogg", alert},
    {"elephant.ogg", [] { return trumpet(220, 330, 0.9, 37); }},
    {"laserelph.ogg", bigLaser},
    {"elephantevil.ogg", [] { return trumpet(180, 90, 1.1, 39); }},
    {"razor2.ogg", razorSwish},
    {"gotbonus.wav", gotBonus},
};

} // namespace

// Queues one job per table row; the sound is made only when its job runs.
void addEffectSoundJobs(Jobs& jobs) {
    for (const Effect& effect : kEffects) {
        // The captured reference leads to an element of kEffects, which lives as long as the
        // program, so a job may run after this function has returned. Looping over copies instead
        // would leave it dangling.
        jobs.push_back({effect.file, 1, [&effect](Output& out) {
                            Sound sound = effect.make();
                            // Layers may add up past full scale, as the volumes 1.0, 0.9 and 0.6
                            // in explosion() can, so the level is set once the recipe is complete.
                            normalize(sound, 0.9);
                            return out.sound(std::string("audio/") + effect.file, sound);
                        }});
    }
}
