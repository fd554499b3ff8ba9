/*
 * Finds the lines of a settings text that had no effect and gives each a reason in words.
 * unusedSettingLines walks the text once, keeping the section of the last header, and puts each
 * line that is neither blank, comment nor header to Reasons, which knows the entries and the lines
 * they were read from. settingSectionAt uses the same walk, so both agree on line numbers and on
 * where a section begins.
 */
#include "game/app/SettingsLines.h"

#include <algorithm>

namespace {

// A line as it may be shown on a terminal: printable and not too long.
constexpr std::size_t kShownLength = 60;

// Drops the \r of a CRLF line end too, since forEachLine splits at \n alone.
std::string_view trimmedLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    return line.substr(start, line.find_last_not_of(" \t\r") - start + 1);
}

std::string shown(std::string_view line) {
    std::string text(line.substr(0, kShownLength));
    for (char& c : text) {
        // Bytes outside ASCII become ? whether char is signed or not: they lie either below the
        // blank or above the tilde.
        if (c < ' ' || c > '~') c = '?';
    }
    if (line.size() > kShownLength) text += "...";
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Holds only a view of the names, which must outlive it.
class Reasons {
public:
    explicit Reasons(std::span<const SettingName> names) : names_(names) {}

    bool knowsSection(std::string_view section) const {
        return std::any_of(names_.begin(), names_.end(),
                           [&](const SettingName& n) { return n.section == section; });
    }

    // Why a name=value line under `section` was not used; empty when it was.
    std::string why(std::string_view line, std::string_view section) const {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return "it is not name=value";
        const std::string_view key = line.substr(0, equals);
        if (key.empty()) return "it is not name=value";
        // "fire = A" gives the key "fire " with its blank, which would match no entry. back()
        // needs a character, so the empty key is turned away first.
        if (isBlank(key.back())) return "blanks round the equals sign";
        // The reading takes the first name= after the section's header, wherever it lies.
        if (const SettingName* here = find(section, key)) {
            return "line " + std::to_string(here->usedLine) + " sets " + std::string(key);
        }
        // Reached when the line's own section has no such key: fire=Z under [display] is told that
        // it belongs in [keys].
        for (const SettingName& name : names_) {
            if (name.key == key) return "it belongs in [" + std::string(name.section) + "]";
        }
        return "there is no setting of that name";
    }

    // Lines count from 1, so an entry with usedLine 0 matches none.
    bool used(int number) const {
        return std::any_of(names_.begin(), names_.end(),
                           [&](const SettingName& n) { return n.usedLine == number; });
    }

private:
    const SettingName* find(std::string_view section, std::string_view key) const {
        for (const SettingName& name : names_) {
            if (name.section == section && name.key == key) return &name;
        }
        return nullptr;
    }

    std::span<const SettingName> names_;
};

// Calls `visit(number, line)` for every line, trimmed, with its number from 1.
template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!visit(number, trimmedLine(text.substr(0, end)))) return;
        // A last line without \n ends at the text's end, where end + 1 would go one past what
        // remove_prefix allows.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

std::string_view sectionHeader(std::string_view line) {
    // The line must not be empty, and both callers have seen its leading [. A header without its ]
    // gives an empty name.
    return line.back() == ']' ? line.substr(1, line.size() - 2) : std::string_view{};
}

} // namespace

std::string_view settingSectionAt(std::string_view text, int line) {
    std::string_view section;
    forEachLine(text, [&](int number, std::string_view trimmed) {
        if (number > line) return false;
        if (!trimmed.empty() && trimmed.front() == '[') section = sectionHeader(trimmed);
        return true;
    });
    return section;
}

std::vector<UnusedLine> unusedSettingLines(std::string_view text,
                                           std::span<const SettingName> names) {
    const Reasons reasons(names);
    std::vector<UnusedLine> unused;
    std::string_view section;
    forEachLine(text, [&](int number, std::string_view line) {
        if (line.empty() || line.front() == '#' || line.front() == ';') return true;
        std::string why;
        if (line.front() == '[') {
            // An unknown section is taken over too, so that the lines below it are not judged
            // under the section before.
            section = sectionHeader(line);
            if (!reasons.knowsSection(section)) why = "there is no section of that name";
        } else if (!reasons.used(number)) {
            why = reasons.why(line, section);
        }
        if (!why.empty()) unused.push_back({number, shown(line), std::move(why)});
        return true;
    });
    return unused;
}
