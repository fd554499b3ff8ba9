#pragma once
// The application's program-wide state: preferences, start-up settings and what the screens
// keep between visits.
#include "game/app/Preferences.h"
#include "game/app/Settings.h"

#include <cstdint>

struct AppState {
    Preferences preferences = defaultPreferences();
    StartupSettings settings;
    // Selected main menu item: 1 Play, 2 Options, 3 Quit.
    std::int32_t menuItem = 1;
    // Display mode asked for by the last F press in the main menu.
    bool fullScreenToggle = false;
};

extern AppState theApp;
