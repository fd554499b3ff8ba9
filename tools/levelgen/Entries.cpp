#include "tools/levelgen/Entries.h"

namespace {

// The left-side forms. Curves stay under about 450 pixels: longer ones are sampled more
// coarsely, and the aliens would speed up on them.
Path leftPath(Entry entry) {
    switch (entry) {
    case Entry::swoop:
        return PathPen({170, -70})
            .through({{180, 150}, {300, 320}, {470, 330}, {540, 220}, {470, 150}})
            .path();
    case Entry::loop:
        return PathPen({-70, 140})
            .line({280, 140})
            .arc({280, 240}, 360)
            .through({{480, 260}})
            .path();
    case Entry::sweep:
        return PathPen({90, -70})
            .through({{100, 200}, {220, 370}, {420, 390}, {620, 350}, {660, 230}, {560, 180}})
            .path();
    case Entry::zigzag:
        // Legs that leave and arrive going straight down: a snake rather than sharp corners.
        return PathPen({150, -70})
            .line({150, 30})
            .curve({150, 80}, {650, 60}, {650, 110})
            .curve({650, 160}, {150, 140}, {150, 190})
            .curve({150, 240}, {650, 220}, {650, 270})
            .curve({650, 340}, {450, 340}, {420, 280})
            .path();
    case Entry::spiral:
        return PathPen({-70, 100})
            .line({400, 80})
            .arc({400, 230}, 180)
            .arc({400, 280}, 180)
            .arc({400, 240}, 180)
            .path();
    case Entry::halo:
        return PathPen({-70, 60}).line({400, 60}).arc({400, 220}, 360).through({{540, 200}}).path();
    case Entry::cross:
        return PathPen({100, -70})
            .through({{300, 180}, {620, 340}, {700, 220}, {560, 110}, {330, 200}})
            .path();
    case Entry::hook:
        return PathPen({-70, 330})
            .through({{220, 300}, {380, 160}, {300, 60}, {170, 120}, {230, 230}})
            .path();
    case Entry::weave:
        return PathPen({-70, 80})
            .through({{120, 150}, {280, 60}, {440, 150}, {600, 60}, {720, 140}, {560, 230}})
            .path();
    case Entry::undercut:
        return PathPen({-70, 430})
            .through({{200, 410}, {420, 370}, {520, 250}, {400, 140}, {280, 200}})
            .path();
    case Entry::descent:
        // Where the largest alien comes down: its centre from above the top to its first stop.
        return PathPen({400, -140}).line({400, 115}).path();
    }
    return {};
}

} // namespace

Path entryPath(Entry entry, Side side) {
    const Path path = leftPath(entry);
    return side == Side::left ? path : mirrored(path);
}
