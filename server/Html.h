#pragma once
// The server's pages are filled in from templates; every text from outside (names, reasons)
// becomes markup only through `escaped`, the one place it is escaped.
#include <map>
#include <string>
#include <string_view>

// Markup safe to put in a page as it is.
struct Html {
    std::string markup;
};

Html escaped(std::string_view text);
// Markup of our own making, never text from outside.
inline Html trusted(std::string markup) {
    return {std::move(markup)};
}

// `page` with each "{{key}}" replaced by its value; a key without a value is left empty.
std::string fillTemplate(std::string_view page, const std::map<std::string, Html>& values);
