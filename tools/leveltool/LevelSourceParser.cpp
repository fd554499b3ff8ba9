/*
 * Turns source text into binary records, one line at a time. Each line is split into tokens for a
 * Parser that keeps its place between lines: the first line with content picks level or kamikaze,
 * and later lines fill the record, for a level first as part of the current layer and then as
 * level-wide words. Counts the source does not give are filled in when a layer or the source ends,
 * so end() has to follow the last line. The content changes as lines are read, so a failed parse
 * can leave it half filled.
 */
#include "tools/leveltool/AlienDefaults.h"
#include "tools/leveltool/FieldText.h"
#include "tools/leveltool/LevelSource.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

struct Token {
    std::string text;
    // Tells a string from a bare word with the same text: a title must be quoted, and the word
    // that opens a line must not be.
    bool quoted = false;
};

// Splits a line into words and "quoted strings" (with \" \\ and \xHH), up to a # comment.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as blank, so sources with CRLF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{{}, true};
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "unterminated string";
                    return false;
                }
                if (line[i] == '"') break;
                if (line[i] != '\\') {
                    token.text += line[i];
                    continue;
                }
                // A backslash that ends the line goes back to the loop, which then reports the
                // string as unterminated.
                if (++i >= line.size()) continue;
                if (line[i] == 'x' && i + 2 < line.size()) {
                    unsigned value = 0;
                    if (std::sscanf(line.c_str() + i + 1, "%2x", &value) != 1) {
                        error = "bad \\x escape";
                        return false;
                    }
                    token.text += static_cast<char>(value);
                    // Leaves i on the second hex digit, and the loop's own step moves past it. By
                    // now \x41 has become 'A'.
                    i += 2;
                } else {
                    token.text += line[i];
                }
            }
            ++i;
            tokens.push_back(std::move(token));
        } else {
            // Quotes and # end a word even without a blank, so 12#note gives the word 12 and a
            // comment.
            const std::size_t end = line.find_first_of(" \t\r#\"", i);
            const std::size_t stop = end == std::string::npos ? line.size() : end;
            tokens.push_back({line.substr(i, stop - i), false});
            i = stop;
        }
    }
    return true;
}

class Parser {
public:
    explicit Parser(LevelContent& source) : source_(source) {}

    bool line(const std::vector<Token>& t, std::string& error);
    bool end(std::string& error);

private:
    bool header(const std::vector<Token>& t, std::string& error);
    bool levelLine(const std::vector<Token>& t, std::string& error);
    bool layerLine(LevelLayer& layer, const std::vector<Token>& t, std::string& error);
    bool segmentLine(LevelLayer& layer, const std::vector<Token>& t, std::string& error);
    bool slotLine(LevelLayer& layer, const std::vector<Token>& t, std::string& error);
    void finishLayer();

    LevelContent& source_;
    bool started_ = false;
    // Layers started so far; the one being filled is layers[layers_ - 1], and 0 means no layer
    // line has come yet.
    int layers_ = 0;
    bool layerCountGiven_ = false;
    // Per layer being read: the segment and slot counts so far, and whether segmentCount
    // was given outright.
    int segments_ = 0;
    int slots_ = 0;
    bool segmentCountGiven_ = false;
};

// The count includes the leading word, so a segment line passes 9 and the message speaks of 8
// values.
bool expectCount(const std::vector<Token>& t, std::size_t count, std::string& error) {
    if (t.size() == count) return true;
    error = "'" + t[0].text + "' takes " + std::to_string(count - 1) + " value(s)";
    return false;
}

bool readInt(const Token& token, std::int32_t& value, std::string& error) {
    if (!token.quoted && parseInt32(token.text, value)) return true;
    error = "'" + token.text + "' is not a whole number";
    return false;
}

bool Parser::line(const std::vector<Token>& t, std::string& error) {
    if (t.empty()) return true;
    if (t[0].quoted) {
        error = "a line starts with a word, not a string";
        return false;
    }
    if (!started_) return header(t, error);
    if (source_.kind == LevelContent::Kind::kamikaze) return layerLine(source_.path, t, error);
    // For a word it does not know, layerLine returns false with error still empty. Only then does
    // levelLine get the line, which lets a title or the next layer line follow a layer's own
    // lines.
    if (layers_ > 0 && layerLine(source_.level->layers[layers_ - 1], t, error)) return true;
    if (!error.empty()) return false;
    return levelLine(t, error);
}

bool Parser::header(const std::vector<Token>& t, std::string& error) {
    if (!expectCount(t, 1, error)) return false;
    if (t[0].text == "level") {
        source_.kind = LevelContent::Kind::level;
        source_.level = std::make_unique<LevelFileRecord>();
        source_.level->levelLength = kFreshLevelLength;
    } else if (t[0].text == "kamikaze") {
        source_.kind = LevelContent::Kind::kamikaze;
        source_.path = {};
    } else {
        error = "a source starts with 'level' or 'kamikaze'";
        return false;
    }
    started_ = true;
    return true;
}

bool Parser::levelLine(const std::vector<Token>& t, std::string& error) {
    LevelFileRecord& level = *source_.level;
    const std::string& word = t[0].text;
    if (word == "title") {
        if (!expectCount(t, 2, error)) return false;
        // One byte must stay free for the terminating zero, and a zero from \x00 inside would end
        // the title early when it is read as a C string.
        if (!t[1].quoted || t[1].text.size() >= sizeof level.title ||
            t[1].text.find('\0') != std::string::npos) {
            error = "the title is a quoted string of at most 255 characters";
            return false;
        }
        // Clears what an earlier title line may have left; a shorter second title would otherwise
        // keep the first one's tail.
        std::memset(level.title, 0, sizeof level.title);
        std::memcpy(level.title, t[1].text.data(), t[1].text.size());
        return true;
    }
    if (word == "levelLength")
        return expectCount(t, 2, error) && readInt(t[1], level.levelLength, error);
    if (word == "layerCount") {
        if (!expectCount(t, 2, error)) return false;
        // The given count stands even when it differs from the number of layer lines, so a record
        // with layerCount 3 and data in six layers can be written as a source.
        layerCountGiven_ = true;
        if (parseInt16(t[1].text, level.layerCount)) return true;
        error = "layerCount must lie in -32768..32767";
        return false;
    }
    if (word == "layer") {
        if (!expectCount(t, 1, error)) return false;
        // Has to run before layers_ grows, since it stores the segment count in the layer that
        // layers_ still points at.
        finishLayer();
        if (layers_ == kMaxLayers) {
            error = "a level has at most 32 layers";
            return false;
        }
        ++layers_;
        segments_ = slots_ = 0;
        segmentCountGiven_ = false;
        return true;
    }
    error = "unknown word '" + word + "'";
    return false;
}

// Lines that belong to a layer or a path; leaves error empty for words it does not know.
bool Parser::layerLine(LevelLayer& layer, const std::vector<Token>& t, std::string& error) {
    const std::string& word = t[0].text;
    const bool kamikaze = source_.kind == LevelContent::Kind::kamikaze;
    if (word == "segment") return segmentLine(layer, t, error);
    if (word == "segmentCount") {
        // The line may come before or after the segment lines: finishLayer leaves segmentCount
        // alone once this is set.
        segmentCountGiven_ = true;
        return expectCount(t, 2, error) && readInt(t[1], layer.segmentCount, error);
    }
    if (kamikaze) {
        error = "a kamikaze path holds only 'segment' and 'segmentCount' lines";
        return false;
    }
    if (word == "trigger") return expectCount(t, 2, error) && readInt(t[1], layer.trigger, error);
    if (word == "praiseMarker") {
        return expectCount(t, 2, error) && readInt(t[1], layer.praiseMarker, error);
    }
    if (word == "alien" || word == "gap" || word == "empty") return slotLine(layer, t, error);
    return false;
}

bool Parser::segmentLine(LevelLayer& layer, const std::vector<Token>& t, std::string& error) {
    if (!expectCount(t, 9, error)) return false;
    // Ten lines fill indexes 0 to 9; an eleventh would write past the array.
    if (segments_ == kMaxSegments) {
        error = "a path has at most 10 segments";
        return false;
    }
    double v[8];
    for (int n = 0; n < 8; ++n) {
        if (t[n + 1].quoted || !parseDouble(t[n + 1].text, v[n])) {
            error = "'" + t[n + 1].text + "' is not a number";
            return false;
        }
    }
    // Written start, first control, second control, end; stored start, first control, end,
    // second control.
    PathSegment& s = layer.segments[segments_++];
    s.p0x = v[0];
    s.p0y = v[1];
    s.p1x = v[2];
    s.p1y = v[3];
    s.p2x = v[4];
    s.p2y = v[5];
    s.p3x = v[6];
    s.p3y = v[7];
    return true;
}

bool Parser::slotLine(LevelLayer& layer, const std::vector<Token>& t, std::string& error) {
    if (slots_ == kAliensPerLayer) {
        error = "a layer has at most 32 alien slots";
        return false;
    }
    AlienRecord& alien = layer.aliens[slots_++];
    const std::string& word = t[0].text;
    std::size_t next = 1;
    // An empty slot still uses up its index, which keeps later aliens at their places in the
    // array.
    if (word == "empty") {
        alien = {};
        return expectCount(t, 1, error);
    }
    if (word == "gap") {
        alien = defaultGap();
    } else {
        std::int32_t kind;
        if (t.size() < 4) {
            error = "'alien' takes a kind and the formation place x y";
            return false;
        }
        if (!readInt(t[1], kind, error)) return false;
        // The kind picks the defaults, so it is read first; the place and the named fields then
        // overwrite them.
        alien = defaultAlien(kind);
        if (!parseFloat(t[2].text, alien.homeX) || !parseFloat(t[3].text, alien.homeY)) {
            error = "the formation place is two numbers";
            return false;
        }
        next = 4;
    }
    // Names and values come in pairs: for an alien next runs 4, 6 and so on, for a gap it starts
    // at 1. A name without a value fails at the next + 1 test.
    for (; next < t.size(); next += 2) {
        const RecordField* field = findAlienField(t[next].text);
        if (!field || t[next].quoted) {
            error = "unknown alien field '" + t[next].text + "'";
            return false;
        }
        if (next + 1 >= t.size() || t[next + 1].quoted ||
            !parseField(alien, *field, t[next + 1].text)) {
            error = "alien field '" + t[next].text + "' needs a value of its type";
            return false;
        }
    }
    return true;
}

// A layer's (or path's) segment count follows its segment lines unless given outright.
void Parser::finishLayer() {
    LevelLayer* layer = source_.kind == LevelContent::Kind::kamikaze ? &source_.path
                        : layers_ > 0 ? &source_.level->layers[layers_ - 1]
                                      : nullptr;
    // A level that has no layer line yet has nothing to finish, hence the null test.
    if (layer && !segmentCountGiven_) layer->segmentCount = segments_;
}

bool Parser::end(std::string& error) {
    // Blank and comment lines yield no tokens and never set started_, so a source made only of
    // them ends here.
    if (!started_) {
        error = "the source is empty";
        return false;
    }
    finishLayer();
    if (source_.kind == LevelContent::Kind::level && !layerCountGiven_) {
        source_.level->layerCount = static_cast<std::int16_t>(layers_);
    }
    return true;
}

} // namespace

bool parseLevelSource(const std::string& text, LevelContent& source, std::string& error) {
    Parser parser(source);
    std::istringstream lines(text);
    std::string line;
    std::vector<Token> tokens;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Fresh for each line, because Parser::line takes an empty error as the sign that
        // layerLine did not know the word.
        std::string problem;
        if (!tokenize(line, tokens, problem) || !parser.line(tokens, problem)) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return parser.end(error);
}
