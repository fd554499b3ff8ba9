#pragma once
// The player's settings file: how the game is shown, the keys that fly the ship and the pad
// buttons that fire and shield. It is written with its defaults when it is missing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct DisplaySettings {
    bool desktop = false; // full screen on the desktop's own resolution, never a mode change
    int scale = 0;        // the window's whole multiple of the frame when it opens; 0: as fits
    bool integer = false;
    bool smooth = false;
    bool vsync = true;
};

enum class PlayAction : std::size_t { up, down, left, right, fire, shield, pause };
inline constexpr std::size_t kPlayActionCount = 7;
// The defaults of fire and shield have three keys each.
inline constexpr std::size_t kKeysPerAction = 3;

struct KeyChoice {
    std::array<std::uint8_t, kKeysPerAction> keys{};
    std::size_t count = 0;
    bool operator==(const KeyChoice&) const = default;
};

// What a game's rules read of the settings: the keys of every play action and the pad's fire
// and shield buttons. A game's replay carries them when they are not the defaults, so that it
// plays back the same under anyone's settings.
struct PlayBindings {
    std::array<KeyChoice, kPlayActionCount> keys;
    std::uint32_t padFireButtons = 0; // button bits, button 1 is bit 0
    std::uint32_t padShieldButtons = 0;
    bool operator==(const PlayBindings&) const = default;
};

struct PlayerSettings : PlayBindings {
    DisplaySettings display;
    // The score server replays are sent to ("http://host:port"); empty: none, nothing is sent.
    std::string scoreServer;
    // The name they are sent under.
    std::string playerName;
};

PlayerSettings defaultPlayerSettings();
PlayBindings defaultPlayBindings();
// $XDG_CONFIG_HOME/oru-vek/settings.ini, by default under ~/.config; "" without a home.
std::string settingsFilePath();
// Reads the file, first writing it with the defaults when there is none. An entry that is
// missing keeps its default; a bad one is reported on `report`, naming its line, and keeps
// its default too.
PlayerSettings loadSettingsFile(const std::string& path, std::FILE* report);
