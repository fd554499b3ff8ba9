#include "content/Content.h"

// Gathers the jobs of the whole content set by letting each area append its own to one list.
void addContentJobs(Jobs& jobs) {
    addFontJobs(jobs);
    addMenuJobs(jobs);
    addScreenJobs(jobs);
    addShipJobs(jobs);
    addWeaponsJobs(jobs);
    addHudJobs(jobs);
    addBackgroundJobs(jobs);
    addBonusJobs(jobs);
    addAlienJobs(jobs);
    addEffectSoundJobs(jobs);
    addMusicJobs(jobs);
    addHelpJobs(jobs);
    addIconJobs(jobs);
}
