/*
 * Reads the player's settings from an ini file by one table, kEntries, which gives each entry its
 * place, default text, note and reader. The same table writes a missing file, builds the defaults
 * and drives the load, so the defaults pass through the same readers as a player's own values.
 * loadSettingsFile starts from the defaults, replaces them entry by entry with the values that
 * read well, and reports the bad ones and, by way of unusedSettingLines, the lines that had no
 * effect.
 */
#include "game/app/SettingsFile.h"

#include "engine/input/KeyNames.h"
#include "engine/platform/system/UserFolders.h"
#include "engine/system/FileBytes.h"
#include "engine/system/KIniFile.h"
#include "engine/system/ReadNumber.h"
#include "game/app/CommandLine.h"
#include "game/app/SettingsLines.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// What a value means, or why it cannot be read (null when it was read).
using Reader = const char* (*)(std::string_view value, PlayerSettings& settings);

// One row of the settings table. Its texts are string literals, so the views of section and key
// that foundEntries hands out stay valid.
struct Entry {
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* note; // the comment above the entry in a written file
    Reader read;
};

// Splits at blanks and tabs into views of text, whose characters must outlive the result. Runs of
// blanks give no empty words: "Space  Z Ctrl" gives three words, and a text of blanks alone gives
// none.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        // The last word has no blank after it; min turns the npos of that search into the end of
        // the text.
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        found.push_back(text.substr(start, end - start));
        text.remove_prefix(end);
    }
    return found;
}

// The match is exact, so "Yes" is refused, and out is left alone on a fault.
const char* readYesNo(std::string_view value, bool& out) {
    if (value != "yes" && value != "no") return "takes yes or no";
    out = value == "yes";
    return nullptr;
}

// The action is a template argument so that each instance has the plain Reader signature and can
// stand in the table. The names read replace the action's whole choice of keys; they are not added
// to it.
template <PlayAction action>
const char* readKeys(std::string_view value, PlayerSettings& settings) {
    const std::vector<std::string_view> names = words(value);
    if (names.empty()) return "names no key";
    // This also keeps the writes to choice.keys below inside the array.
    if (names.size() > kKeysPerAction) return "names more than three keys";
    // Filled apart and stored only once all the names are known. Places past count stay 0, so
    // whoever reads the keys has to go by count.
    KeyChoice choice;
    for (const std::string_view name : names) {
        const auto index = keyIndexByName(name);
        if (!index) return "names a key that does not exist";
        choice.keys[choice.count++] = *index;
    }
    settings.keys[static_cast<std::size_t>(action)] = choice;
    return nullptr;
}

// Gathers the named buttons into a mask: two names with bits 0 and 1 give 1 | 2 = 3. A button
// named twice changes nothing, and out is written only when all the names are known.
const char* readButtons(std::string_view value, std::uint32_t& out) {
    const std::vector<std::string_view> names = words(value);
    if (names.empty()) return "names no button";
    std::uint32_t buttons = 0;
    for (const std::string_view name : names) {
        const auto bit = padButtonByName(name);
        if (!bit) return "names a button that does not exist";
        buttons |= 1u << *bit;
    }
    out = buttons;
    return nullptr;
}

// An empty value is accepted and means no server. Beyond the prefix, the length and blanks,
// nothing of the address is looked at.
const char* readScoreServer(std::string_view value, PlayerSettings& settings) {
    if (!value.empty() && !value.starts_with("http://") && !value.starts_with("https://")) {
        return "is not a server's address (http://host:port)";
    }
    if (value.size() > 200 || value.find_first_of(" \t") != std::string_view::npos) {
        return "is not a server's address (http://host:port)";
    }
    settings.scoreServer = value;
    return nullptr;
}

// The server checks the name again; here only what can never be one.
const char* readPlayerName(std::string_view value, PlayerSettings& settings) {
    if (value.size() > 32) return "is longer than 32 bytes";
    for (const char c : value) {
        // The cast lets bytes from 0x80 up pass, as UTF-8 names have them; as a signed char they
        // would be negative and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "holds a control character";
    }
    settings.playerName = value;
    return nullptr;
}

// Rows of one section stand together, since writeDefaults begins a new header whenever the section
// changes. A note that runs over several lines has to carry its own # after each break, because
// writeDefaults puts one before the first line only.
constexpr Entry kEntries[] = {
    {"display", "fullscreen", "mode",
     "Full screen: mode (the screen changes to 800 x 600 where it can) or desktop (the\n"
     "# desktop's own resolution).",
     [](std::string_view value, PlayerSettings& s) -> const char* {
         if (value != "mode" && value != "desktop") return "takes mode or desktop";
         s.display.desktop = value == "desktop";
         return nullptr;
     }},
    {"display", "scale", "0",
     "The window opens at this many times 800 x 600 (1 to 8), or as large as fits (0).",
     [](std::string_view value, PlayerSettings& s) -> const char* {
         long scale = 0;
         // The view need not end in a null, so a copy gives readNumber its C string. The 8 in the
         // message has to follow kLargestScale.
         if (!readNumber(std::string(value).c_str(), 0, kLargestScale, scale)) {
             return "takes a whole number from 0 to 8";
         }
         s.display.scale = static_cast<int>(scale);
         return nullptr;
     }},
    {"display", "integer", "no", "yes: enlarge the picture by whole multiples only.",
     [](std::string_view value, PlayerSettings& s) { return readYesNo(value, s.display.integer); }},
    {"display", "smooth", "no", "yes: blend enlarged pixels; no: keep them sharp.",
     [](std::string_view value, PlayerSettings& s) { return readYesNo(value, s.display.smooth); }},
    {"display", "vsync", "yes", "yes: show each picture on the display's vertical retrace.",
     [](std::string_view value, PlayerSettings& s) { return readYesNo(value, s.display.vsync); }},
    {"keys", "up", "Up",
     "Up to three keys each, by the names the README lists, blanks between.\n# Flies up.",
     readKeys<PlayAction::up>},
    {"keys", "down", "Down", "Flies down.", readKeys<PlayAction::down>},
    {"keys", "left", "Left", "Flies left.", readKeys<PlayAction::left>},
    {"keys", "right", "Right", "Flies right.", readKeys<PlayAction::right>},
    {"keys", "fire", "Space Z Ctrl", "Fires (the left mouse button fires too).",
     readKeys<PlayAction::fire>},
    {"keys", "shield", "Shift X B", "Raises the shield while held.", readKeys<PlayAction::shield>},
    {"keys", "pause", "P", "Pauses the game and goes on again.", readKeys<PlayAction::pause>},
    {"gamepad", "fire-buttons", "A B",
     "Pad buttons by name: A B X Y LeftShoulder RightShoulder Back Start LeftStick\n"
     "# RightStick, blanks between. Fire:",
     [](std::string_view value, PlayerSettings& s) {
         return readButtons(value, s.padFireButtons);
     }},
    {"gamepad", "shield-buttons", "X Y", "Raise the shield:",
     [](std::string_view value, PlayerSettings& s) {
         return readButtons(value, s.padShieldButtons);
     }},
    {"scores", "server", "",
     "The score server your replays are sent to, http://host:port;\n"
     "# empty: none, and nothing is sent.",
     readScoreServer},
    {"scores", "name", "", "The name your replays are sent under, at most 32 bytes.",
     readPlayerName},
};

// Written whole under another name first, so that a game starting meanwhile never reads half.
void writeDefaults(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string partial = path + ".new";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    // Nothing is reported when the file cannot be made: the caller already holds the defaults.
    if (!file) return;
    std::fputs("# Oru-Vek's settings, read at every start. Each entry is its name, an equals sign\n"
               "# and its value on one line, with no blank before the sign. Delete this\n"
               "# file to have it written again with the defaults. Command-line options\n"
               "# override it for one run (oru-vek --help).\n",
               file);
    const char* section = "";
    for (const Entry& entry : kEntries) {
        // The string_view makes this compare the texts; a bare != would compare two pointers.
        if (std::string_view(section) != entry.section) {
            section = entry.section;
            std::fprintf(file, "\n[%s]\n", section);
        }
        std::fprintf(file, "# %s\n", entry.note);
        std::fprintf(file, "%s=%s\n", entry.key, entry.defaultValue);
    }
    // The close writes out what is still buffered and so can fail, on a full disk for instance;
    // only a file closed well takes the real name.
    if (std::fclose(file) == 0) std::filesystem::rename(partial, path, error);
    // A failed close may leave error clear, so the partial file still being there is the second
    // sign that it has to go.
    if (error || std::filesystem::exists(partial)) std::filesystem::remove(partial, error);
}

// The value as written: up to the line's end, without blanks around it.
std::string_view trimmed(std::string_view value) {
    // Without a line end the search gives npos and substr keeps the whole value. " yes \r\n" comes
    // out as "yes", still a view of the caller's buffer.
    value = value.substr(0, value.find_first_of("\r\n"));
    const std::size_t start = value.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return value.substr(start, value.find_last_not_of(" \t") - start + 1);
}

// Far more than a settings file of any length written by hand.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// Where the reading found each entry's value: only a line of the entry's own section counts,
// though the plain search runs on past the section's end.
std::vector<SettingName> foundEntries(const KIniFile& file, std::string_view text) {
    std::vector<SettingName> names;
    for (const Entry& entry : kEntries) {
        int line = file.lineOf(entry.section, entry.key);
        // If fullscreen= stands only under [keys], below a [display] header, the search gives that
        // line, settingSectionAt answers "keys", and the entry counts as not found.
        if (settingSectionAt(text, line) != entry.section) line = 0;
        // One name for each row, in the table's order, found or not: loadSettingsFile pairs the
        // two by index.
        names.push_back({entry.section, entry.key, line});
    }
    return names;
}

} // namespace

PlayerSettings defaultPlayerSettings() {
    PlayerSettings settings;
    // The readers' answers are dropped, so a default text that its own reader refuses would go
    // unnoticed and leave the field's initial value.
    for (const Entry& entry : kEntries) entry.read(entry.defaultValue, settings);
    return settings;
}

PlayBindings defaultPlayBindings() {
    // The conversion keeps only the PlayBindings base and drops the display and score settings.
    return defaultPlayerSettings();
}

std::string settingsFilePath() {
    const std::string base = platform::userConfigHome();
    return base.empty() ? "" : base + "/oru-vek/settings.ini";
}

// The result is a complete set on every path, since settings holds the defaults before the file is
// touched.
PlayerSettings loadSettingsFile(const std::string& path, std::FILE* report) {
    PlayerSettings settings = defaultPlayerSettings();
    if (path.empty()) return settings;
    if (!std::filesystem::exists(path)) writeDefaults(path);
    std::error_code error;
    // When the size cannot be had, file_size gives the largest value and sets error. The test of
    // error after the call keeps that case from being reported as a file too large.
    if (std::filesystem::file_size(path, error) > kLargestFile && !error) {
        std::fprintf(report,
                     "Oru-Vek: %s is larger than 64 KiB and is not read; using the defaults\n",
                     path.c_str());
        return settings;
    }
    KIniFile file;
    if (!file.open(path.c_str())) return settings;
    // The raw text is needed besides the KIniFile to tell sections and line numbers. The bytes
    // have to live to the end of the function, as text only views them.
    const std::vector<std::uint8_t> bytes = readFileBytes(path.c_str());
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::vector<SettingName> found = foundEntries(file, text);
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const Entry& entry = kEntries[i];
        char value[256];
        if (found[i].usedLine == 0 ||
            !file.getString(entry.section, entry.key, value, sizeof value)) {
            continue;
        }
        const std::string_view trimmedValue = trimmed(value);
        // The reader works on a copy, so a refused value cannot leave the settings half changed.
        // With scale=9 the copy is dropped, the line is reported and scale stays at its default of
        // 0.
        PlayerSettings candidate = settings;
        if (const char* fault = entry.read(trimmedValue, candidate)) {
            std::fprintf(report, "Oru-Vek: %s, line %d: [%s] %s=%.*s %s; using %s\n", path.c_str(),
                         found[i].usedLine, entry.section, entry.key,
                         static_cast<int>(trimmedValue.size()), trimmedValue.data(), fault,
                         entry.defaultValue);
            continue;
        }
        settings = candidate;
    }
    // A refused value's line still stands in found, so it is not reported a second time as unused.
    for (const UnusedLine& line : unusedSettingLines(text, found)) {
        std::fprintf(report, "Oru-Vek: %s, line %d: %s is not used: %s\n", path.c_str(), line.line,
                     line.text.c_str(), line.why.c_str());
    }
    return settings;
}
