#pragma once
// The content set: every file of the data folder, as jobs for the generator.
#include "tools/contentgen/Job.h"

void addContentJobs(Jobs& jobs);

void addFontJobs(Jobs& jobs);
void addMenuJobs(Jobs& jobs);
void addScreenJobs(Jobs& jobs);
void addShipJobs(Jobs& jobs);
void addWeaponsJobs(Jobs& jobs);
void addHudJobs(Jobs& jobs);
void addBackgroundJobs(Jobs& jobs);
void addBonusJobs(Jobs& jobs);
void addAlienJobs(Jobs& jobs);
void addEffectSoundJobs(Jobs& jobs);
void addMusicJobs(Jobs& jobs);
void addHelpJobs(Jobs& jobs);
// The desktop icon, "icons/oru-vek-<size>.png" at each size; installed, not read by the game.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
void addIconJobs(Jobs& jobs);
