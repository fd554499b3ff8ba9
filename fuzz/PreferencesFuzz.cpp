// The preferences record and the two start-up settings files, read from the program folder.
// The input is the preferences file; its first and second halves are the settings files.
#include "engine/system/Paths.h"
#include "fuzz/FuzzInput.h"
#include "game/app/AppState.h"
#include "game/app/Preferences.h"
#include "game/app/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setProgramFolder(scratchFolder().c_str());
    writeScratch(kPreferencesFile, {data, size});
    writeScratch("data/fullscreen.stt", {data, size / 2});
    writeScratch("data/gamepad.stt", {data + size / 2, size - size / 2});
    theApp.preferences = defaultPreferences();
    loadPreferences();
    const Preferences& p = theApp.preferences;
    if (p.skill < 1 || p.skill > 3 || p.difficulty < 1 || p.difficulty > 3 || p.musicVolume < 0 ||
        p.musicVolume > 100 || p.effectsVolume < 0 || p.effectsVolume > 100) {
        std::abort(); // loading clamps these
    }
    for (int scene = 0; scene <= 3; ++scene) {
        for (int difficulty = 0; difficulty <= 4; ++difficulty) {
            for (int skill = 0; skill <= 4; ++skill) {
                (void)bestScoreEntry(theApp.preferences, scene, difficulty, skill);
            }
        }
    }
    StartupSettings settings;
    readSettingsFiles(settings);
    return 0;
}
