#pragma once
// The application's program-wide state: preferences, start-up settings and what the screens
// keep between visits.
#include "engine/graphics/KBitmapFont.h"
#include "engine/graphics/KGraphic.h"
#include "game/app/Preferences.h"
#include "game/app/Settings.h"
#include "game/app/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

struct AppState {
    Preferences preferences = defaultPreferences();
    StartupSettings settings;
    // The settings file's, with this run's command line on top.
    PlayerSettings player = defaultPlayerSettings();
    // Selected main menu item: 1 Play, 2 Options, 3 Quit.
    std::int32_t menuItem = 1;
    // The main menu was left alone long enough for the attract demo, and the scene of the
    // demo played last (0: none yet).
    bool attractDue = false;
    int demoScene = 0;
    // The player's own best game the attract demo played last, counted through them.
    std::size_t ownDemo = 0;
    // Neither scene's demo can play; the bits (1 << scene) of those already said so.
    bool demosUnplayable = false;
    unsigned demosReported = 0;
    // The game's own mouse pointer, while the screen sequence runs.
    std::unique_ptr<KGraphic> pointerPicture;
    // Created by the first screen sequence and kept for the rest of the program.
    std::unique_ptr<KBitmapFont> gameFont;
    // Display mode asked for by the last F press in the main menu.
    bool fullScreenToggle = false;
    // Set for the next game started: it is this week's challenge of that seed
    // (game/scores/WeeklyChallenge.h).
    std::optional<std::uint32_t> challengeSeed;
};

extern AppState theApp;
