#pragma once
// The two one-byte start-up settings the start-up dialog shows and writes.
#include <cstdint>

inline constexpr const char* kFullScreenSettingFile = "data\\fullscreen.stt";
inline constexpr const char* kGamepadSettingFile = "data\\gamepad.stt";

struct StartupSettings {
    std::uint8_t windowed = 1; // 1 plays in a window, 0 full screen
    std::uint8_t gamepad = 0;  // 1 uses joystick 0
};

// A file that cannot be opened leaves its setting as it is.
void readSettingsFiles(StartupSettings& settings);
// A file that cannot be created is skipped.
void writeSettingsFiles(const StartupSettings& settings);
