/*
 * Loads, resets and frees the game's samples by one table, kSlotFiles, which ties a place in the
 * shared SoundState to a file, a kind and a volume. One-shots are loaded at their table volume and
 * wait to be played; loops are started at loading with volume 0, so that their volume alone
 * decides whether they are heard. loadSoundBank has to run before the samples can sound, and
 * freeSoundBank deletes them and empties the slots.
 */
#include "game/app/SoundBank.h"

#include "engine/audio/KSample.h"
#include "engine/system/Paths.h"
#include "game/app/SoundState.h"

// Owns the samples in the table's slots, and currentMusic, until freeSoundBank deletes them.
SoundState sounds;

namespace {

using Slot = KSample* SoundState::*;

enum class SlotKind { oneShot, loop };

// The slot is a pointer to a member, so a row names a place in sounds and stays good while samples
// come and go. For a loop the volume is read by bankVolume alone; loading and quieting set 0
// themselves.
struct SlotFile {
    Slot slot;
    const char* file;
    SlotKind kind;
    int volume;
};

// In loading order.
constexpr SlotFile kSlotFiles[] = {
    {&SoundState::insectExplo, "data\\audio\\insectexplo.wav", SlotKind::oneShot, 70},
    {&SoundState::simpleAlienHit, "data\\audio\\simplealienhit.ogg", SlotKind::oneShot, 70},
    {&SoundState::exploWolf, "data\\audio\\explowolf.wav", SlotKind::oneShot, 70},
    {&SoundState::snakeDead, "data\\audio\\snakedead.ogg", SlotKind::oneShot, 70},
    {&SoundState::waveStart, "data\\audio\\wavestart.ogg", SlotKind::oneShot, 70},
    {&SoundState::shot, "data\\audio\\shot.wav", SlotKind::oneShot, 50},
    {&SoundState::fireballHit, "data\\audio\\fireballhit.wav", SlotKind::oneShot, 40},
    {&SoundState::exploWe, "data\\audio\\explowe.ogg", SlotKind::oneShot, 75},
    {&SoundState::elephantEvil, "data\\audio\\elephantevil.ogg", SlotKind::oneShot, 100},
    {&SoundState::mante1, "data\\audio\\mante.wav", SlotKind::oneShot, 75},
    {&SoundState::mante2, "data\\audio\\mante.wav", SlotKind::oneShot, 80},
    {&SoundState::fireWolf, "data\\audio\\firewolf.ogg", SlotKind::oneShot, 75},
    {&SoundState::eyeGloup, "data\\audio\\eyegloup.wav", SlotKind::oneShot, 85},
    {&SoundState::fireSnake, "data\\audio\\firesnake.wav", SlotKind::oneShot, 50},
    {&SoundState::laser, "data\\audio\\laser.wav", SlotKind::oneShot, 70},
    {&SoundState::laserGunTiny2, "data\\audio\\laserguntiny2.ogg", SlotKind::oneShot, 60},
    {&SoundState::missile, "data\\audio\\missile.ogg", SlotKind::oneShot, 70},
    {&SoundState::tir2, "data\\audio\\tir2.ogg", SlotKind::oneShot, 45},
    {&SoundState::weirdXplo, "data\\audio\\weirdxplo.ogg", SlotKind::oneShot, 95},
    {&SoundState::oeuf, "data\\audio\\oeuf.wav", SlotKind::oneShot, 65},
    {&SoundState::alert, "data\\audio\\alert.ogg", SlotKind::oneShot, 80},
    {&SoundState::worm, "data\\audio\\worm.ogg", SlotKind::oneShot, 80},
    {&SoundState::flyShot, "data\\audio\\flyshot.ogg", SlotKind::oneShot, 60},
    {&SoundState::birth, "data\\audio\\birth.ogg", SlotKind::oneShot, 70},
    {&SoundState::teleport, "data\\audio\\teleport.ogg", SlotKind::oneShot, 80},
    {&SoundState::gotBonus, "data\\audio\\gotbonus.wav", SlotKind::oneShot, 50},
    {&SoundState::teleportBack, "data\\audio\\teleportback.ogg", SlotKind::oneShot, 80},
    {&SoundState::elephant, "data\\audio\\elephant.ogg", SlotKind::oneShot, 100},
    {&SoundState::laserElph, "data\\audio\\laserelph.ogg", SlotKind::oneShot, 90},
    {&SoundState::gameOver, "data\\audio\\gameover.ogg", SlotKind::oneShot, 100},
    {&SoundState::electric, "data\\audio\\electric.wav", SlotKind::loop, 0},
    {&SoundState::pump, "data\\audio\\pump.ogg", SlotKind::loop, 0},
    {&SoundState::beaming, "data\\audio\\beaming.wav", SlotKind::loop, 0},
    {&SoundState::tchoo, "data\\audio\\tchoo.wav", SlotKind::loop, 0},
    {&SoundState::fireball1, "data\\audio\\fireball.wav", SlotKind::oneShot, 40},
    {&SoundState::fireball2, "data\\audio\\fireball.wav", SlotKind::oneShot, 40},
    {&SoundState::fireball3, "data\\audio\\fireball.wav", SlotKind::oneShot, 40},
    {&SoundState::octopus, "data\\audio\\octopus.wav", SlotKind::loop, 0},
    {&SoundState::razorLaser, "data\\audio\\razorlaser.ogg", SlotKind::loop, 0},
    {&SoundState::razor2, "data\\audio\\razor2.ogg", SlotKind::oneShot, 80},
};

// Three samples of the same file, so that fireball sounds can overlap.
constexpr Slot kFireballs[] = {&SoundState::fireball1, &SoundState::fireball2,
                               &SoundState::fireball3};

// tchoo and razorLaser are driven every frame by their own code and are left alone.
constexpr Slot kSilencedLoops[] = {&SoundState::electric, &SoundState::octopus,
                                   &SoundState::beaming, &SoundState::pump};

// The volume is set to 0 before the start so that nothing of the loop is heard. The caller owns
// the sample.
KSample* loadLoop(const char* path) {
    auto* sample = new KSample;
    sample->load(path, 0, true, 1);
    sample->setVolume(0);
    sample->play();
    return sample;
}

} // namespace

// The caller owns the sample and sets its volume; unlike a loop, it is not started.
KSample* loadOneShot(const char* path) {
    auto* sample = new KSample;
    sample->load(path, 0, false, 1);
    return sample;
}

// The slots are overwritten without a delete, so a bank that is already loaded has to go through
// freeSoundBank first.
void loadSoundBank() {
    for (const SlotFile& entry : kSlotFiles) {
        const char* path = makePath(entry.file);
        if (entry.kind == SlotKind::loop) {
            sounds.*entry.slot = loadLoop(path);
        } else {
            KSample* sample = loadOneShot(path);
            sample->setVolume(entry.volume);
            sounds.*entry.slot = sample;
        }
    }
}

// Brings the bank back to its state after loading: one-shots stopped at their table volume, loops
// started anew at volume 0. Empty slots are passed over, and currentMusic is not touched.
void quietSoundBank() {
    for (const SlotFile& entry : kSlotFiles) {
        KSample* sample = sounds.*entry.slot;
        if (!sample) continue;
        sample->stop();
        if (entry.kind == SlotKind::loop) {
            sample->setVolume(0);
            sample->play();
        } else {
            sample->setVolume(entry.volume);
        }
    }
    // Starting the rotation anew makes the same run of fireball sounds use the same copies after
    // each reset.
    sounds.fireballRotation = 0;
}

// One pointer for each row, in the table's order, null where a slot is empty. The samples still
// belong to the bank, so the pointers are good only until freeSoundBank.
std::vector<const KSample*> bankSamples() {
    std::vector<const KSample*> samples;
    for (const SlotFile& entry : kSlotFiles) samples.push_back(sounds.*entry.slot);
    return samples;
}

void freeSoundBank() {
    for (const SlotFile& entry : kSlotFiles) {
        delete (sounds.*entry.slot);
        // With the slot null, quietSoundBank, silenceLoops and playFireballSound pass it over, and
        // a second free does nothing.
        sounds.*entry.slot = nullptr;
    }
    delete sounds.currentMusic;
    sounds.currentMusic = nullptr;
}

// Gives the volume in the table, not the one the sample has now: 50 for shot, 0 for a loop, and 0
// also for a slot that is not in the table.
int bankVolume(KSample* SoundState::*slot) {
    for (const SlotFile& entry : kSlotFiles) {
        if (entry.slot == slot) return entry.volume;
    }
    return 0;
}

void playFireballSound() {
    // The step comes before the use and is taken even if the copy turns out to be busy. From 0,
    // three calls use fireball2, fireball3 and fireball1.
    sounds.fireballRotation = (sounds.fireballRotation + 1) % 3;
    KSample* copy = sounds.*kFireballs[sounds.fireballRotation];
    // A copy still playing is not cut off; this fireball then makes no sound of its own.
    if (copy && !copy->isPlaying()) copy->play();
}

// The loops are not stopped, only set to volume 0, so raising the volume is enough to hear one
// again.
void silenceLoops() {
    for (const Slot slot : kSilencedLoops) {
        if (KSample* sample = sounds.*slot) sample->setVolume(0);
    }
}
