/*
 * Runs one command of the level tool and returns its exit code: 0 when done, 1 when check has
 * findings, 2 on failure or wrong usage. The first argument picks the command, and the number of
 * arguments has to fit it. Commands load a LevelContent from a file and pass it on to be written,
 * checked or drawn according to its kind. Text results go to out, error messages to err.
 */
#include "tools/leveltool/LevelTool.h"

#include "tools/leveltool/LevelCheck.h"
#include "tools/leveltool/LevelFiles.h"
#include "tools/leveltool/LevelPreview.h"

namespace {

constexpr int kDone = 0;
constexpr int kFindings = 1;
constexpr int kFailed = 2;

constexpr const char* kHelp =
    R"(usage: oru-vek-level COMMAND ...

Level and kamikaze path files of Oru-Vek, from a readable source and back.

  compile SOURCE OUTPUT      source to the binary file (a 238120-byte level or a
                             7424-byte kamikaze path, as the source's first word says)
  decompile BINARY [OUTPUT]  binary file to source (to standard output without OUTPUT)
  check FILE...              report what will not play as written: fields out of range,
                             paths ending off screen, formation places outside the
                             playfield, unknown kinds, layers with aliens but no path,
                             triggers beyond the level's start; exit code 1 on findings
  preview FILE OUTPUT.png    draw the paths with their direction, the formation places
                             and the layers in starting order
  --help                     this text

FILE may be a source or a binary file. The source format is described in
docs/level-format.md.
)";

int fail(std::ostream& err, const std::string& message) {
    err << "oru-vek-level: " << message << '\n';
    return kFailed;
}

int compile(const std::string& source, const std::string& output, std::ostream& err) {
    std::string text;
    std::string error;
    LevelContent content;
    if (!readTextFile(source, text, error)) return fail(err, error);
    // Parser errors give a line number at most, so the file name is added here; the file functions
    // put it in themselves.
    if (!parseLevelSource(text, content, error)) return fail(err, source + ": " + error);
    if (!writeBinaryFile(output, content, error)) return fail(err, error);
    return kDone;
}

int decompile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LevelContent content;
    std::string error;
    // Reads by size alone, without the test for sources that check and preview make through
    // readAnyFile.
    if (!readBinaryFile(args[1], content, error)) return fail(err, error);
    const std::string text = content.kind == LevelContent::Kind::level
                                 ? writeLevelSource(*content.level)
                                 : writePathSource(content.path);
    // args[0] is the command, so two entries mean that no output file was named.
    if (args.size() == 2) {
        out << text;
        return kDone;
    }
    if (!writeTextFile(args[2], text, error)) return fail(err, error);
    return kDone;
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int result = kDone;
    for (std::size_t n = 1; n < args.size(); ++n) {
        LevelContent content;
        std::string error;
        if (!readAnyFile(args[n], content, error)) {
            // One unreadable file does not stop the run; the files after it are still checked.
            fail(err, error);
            result = kFailed;
            continue;
        }
        const auto findings = content.kind == LevelContent::Kind::level ? checkLevel(*content.level)
                                                                        : checkPath(content.path);
        for (const std::string& finding : findings) out << args[n] << ": " << finding << '\n';
        // A failure outranks findings in whatever order they come: findings, an unreadable file
        // and findings again end in 2, because the test for kDone keeps the last file from turning
        // it back to 1.
        if (!findings.empty() && result == kDone) result = kFindings;
    }
    return result;
}

int preview(const std::string& file, const std::string& png, std::ostream& err) {
    LevelContent content;
    std::string error;
    if (!readAnyFile(file, content, error)) return fail(err, error);
    // A loaded path leaves content.level null, so the kind is tested before the pointer is
    // followed.
    const bool drawn = content.kind == LevelContent::Kind::level
                           ? drawLevelPreview(*content.level, png, error)
                           : drawPathPreview(content.path, png, error);
    return drawn ? kDone : fail(err, error);
}

} // namespace

int runLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Without arguments the command is empty, matches nothing below and ends in the usage text.
    const std::string command = args.empty() ? "" : args[0];
    if (command == "--help" || command == "-h") {
        out << kHelp;
        return kDone;
    }
    if (command == "compile" && args.size() == 3) return compile(args[1], args[2], err);
    if (command == "decompile" && (args.size() == 2 || args.size() == 3)) {
        return decompile(args, out, err);
    }
    if (command == "check" && args.size() >= 2) return check(args, out, err);
    if (command == "preview" && args.size() == 3) return preview(args[1], args[2], err);
    // A known command with the wrong number of arguments lands here too. Help that was asked for
    // goes to out with kDone instead.
    err << kHelp;
    return kFailed;
}
