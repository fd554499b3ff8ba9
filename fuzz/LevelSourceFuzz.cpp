// The level tool's source parser, and the round trip a compile and a decompile make: what
// parses must be written back as a source that parses to the same bytes.
#include "tools/leveltool/LevelSource.h"

#include <cstdlib>
#include <cstring>

namespace {

std::string written(const LevelContent& content) {
    return content.kind == LevelContent::Kind::level ? writeLevelSource(*content.level)
                                                     : writePathSource(content.path);
}

bool sameRecords(const LevelContent& a, const LevelContent& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == LevelContent::Kind::kamikaze) {
        return std::memcmp(&a.path, &b.path, sizeof a.path) == 0;
    }
    return std::memcmp(a.level.get(), b.level.get(), sizeof *a.level) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelContent first;
    std::string error;
    if (!parseLevelSource(text, first, error)) return 0;
    const std::string source = written(first);
    LevelContent second;
    if (!parseLevelSource(source, second, error)) std::abort(); // written sources parse
    if (!sameRecords(first, second) || written(second) != source) std::abort();
    return 0;
}
