#include "server/PlayerName.h"

namespace {

// The length of the UTF-8 sequence starting at `at`, 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t sequenceLength(const std::string& s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (s.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = point << 6 | (next & 0x3Fu);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    // C1 control characters.
    if (point >= 0x80 && point < 0xA0) return 0;
    return length;
}

} // namespace

std::string checkPlayerName(const std::string& name, std::string& error) {
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    const std::string trimmed =
        first == std::string::npos ? "" : name.substr(first, last - first + 1);
    if (trimmed.empty()) {
        error = "a name is needed";
        return {};
    }
    if (trimmed.size() > kMaxNameBytes) {
        error = "a name has at most " + std::to_string(kMaxNameBytes) + " bytes";
        return {};
    }
    for (std::size_t at = 0; at < trimmed.size();) {
        const auto c = static_cast<unsigned char>(trimmed[at]);
        const std::size_t length = sequenceLength(trimmed, at);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            error = "a name is printable UTF-8 text";
            return {};
        }
        at += length;
    }
    return trimmed;
}
