/*
 * Saves the preferences in a loop, stopping at the first save that fails.
 */
#include "tools/monkey/SaveStorm.h"

#include "game/app/AppState.h"
#include "game/app/Preferences.h"

#include <algorithm>
#include <cstdio>

int runSaveStorm(long saves) {
    loadPreferences();
    Preferences& record = theApp.preferences;
    // Starting from the highest loaded score makes each saved value new: with 500 as the highest,
    // the first save writes 501 everywhere.
    std::int32_t generation =
        *std::max_element(std::begin(record.bestScores), std::end(record.bestScores));
    for (long done = 0; saves == 0 || done < saves; ++done) {
        ++generation;
        std::fill(std::begin(record.bestScores), std::end(record.bestScores), generation);
        if (!savePreferences()) {
            std::fprintf(stderr, "oru-vek-monkey: save %ld failed\n", done);
            return 1;
        }
    }
    return 0;
}
