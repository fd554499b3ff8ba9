#include "server/Html.h"

Html escaped(std::string_view text) {
    Html html;
    for (const char c : text) {
        switch (c) {
        case '&':
            html.markup += "&amp;";
            break;
        case '<':
            html.markup += "&lt;";
            break;
        case '>':
            html.markup += "&gt;";
            break;
        case '"':
            html.markup += "&quot;";
            break;
        case '\'':
            html.markup += "&#39;";
            break;
        default:
            html.markup += c;
        }
    }
    return html;
}

std::string fillTemplate(std::string_view page, const std::map<std::string, Html>& values) {
    std::string out;
    std::size_t at = 0;
    while (at < page.size()) {
        const std::size_t open = page.find("{{", at);
        const std::size_t close = open == std::string_view::npos ? open : page.find("}}", open);
        if (close == std::string_view::npos) break;
        out += page.substr(at, open - at);
        const auto value = values.find(std::string(page.substr(open + 2, close - open - 2)));
        if (value != values.end()) out += value->second.markup;
        at = close + 2;
    }
    out += page.substr(at);
    return out;
}
