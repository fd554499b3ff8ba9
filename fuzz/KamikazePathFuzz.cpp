// A kamikaze path file found by its data name, with its byte-order pass and derived points.
#include "engine/system/Paths.h"
#include "fuzz/FuzzInput.h"
#include "game/level/KamikazePath.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static KamikazePaths table;
    setProgramFolder(scratchFolder().c_str());
    writeScratch("data/kamikaze/kami0.spl", {data, size});
    loadKamikazePaths(table);
    if (table.count != 1) std::abort();
    const KamikazePath& path = table.paths[0];
    std::int32_t x = 0, y = 0, heading = 0;
    for (int i = -1; i <= pointCount(path); ++i) point(path, i, &x, &y, &heading);
    releasePath(table.paths[0]);
    return 0;
}
