/*
 * Keeps each start-up setting as a single raw byte in its own file under the user path, so one
 * unreadable file does not affect the other setting.
 */
#include "game/app/Settings.h"

#include "engine/system/Paths.h"

#include <cstdio>

namespace {

void readByte(const char* name, std::uint8_t& value) {
    std::FILE* file = std::fopen(makeUserPath(name).c_str(), "rb");
    if (!file) return;
    unsigned char byte = 0;
    // An empty file reads no byte and keeps the setting, just as a missing one does.
    if (std::fread(&byte, 1, 1, file) == 1) value = byte;
    std::fclose(file);
}

void writeByte(const char* name, std::uint8_t value) {
    std::FILE* file = std::fopen(makeUserPath(name).c_str(), "wb");
    if (!file) return;
    std::fwrite(&value, 1, 1, file);
    std::fclose(file);
}

} // namespace

void readSettingsFiles(StartupSettings& settings) {
    readByte(kFullScreenSettingFile, settings.windowed);
    readByte(kGamepadSettingFile, settings.gamepad);
}

void writeSettingsFiles(const StartupSettings& settings) {
    writeByte(kFullScreenSettingFile, settings.windowed);
    writeByte(kGamepadSettingFile, settings.gamepad);
}
