/*
 * Gives the starting values of alien and gap records: both begin all zero and get only the fields
 * set here, an alien's width and height being looked up by kind in one table.
 */
#include "tools/leveltool/AlienDefaults.h"

#include <array>

namespace {

struct KindSize {
    std::int32_t kind;
    float width;
    float height;
};

// The picture sizes the content is drawn at, by kind.
constexpr std::array kKindSizes{
    KindSize{2, 60, 48},   KindSize{3, 28, 28},  KindSize{4, 30, 30},   KindSize{5, 32, 32},
    KindSize{6, 32, 40},   KindSize{7, 44, 48},  KindSize{8, 120, 120}, KindSize{9, 110, 110},
    KindSize{10, 56, 60},  KindSize{11, 32, 32}, KindSize{12, 50, 48},  KindSize{13, 32, 32},
    KindSize{14, 30, 30},  KindSize{15, 30, 30}, KindSize{16, 56, 50},  KindSize{17, 28, 28},
    KindSize{18, 40, 40},  KindSize{19, 40, 40}, KindSize{20, 44, 48},  KindSize{21, 50, 48},
    KindSize{22, 200, 190}};

constexpr float kDefaultInset = 2;

} // namespace

AlienRecord defaultAlien(std::int32_t kind) {
    AlienRecord alien{};
    alien.kind = kind;
    alien.active = 1;
    alien.hitLeft = alien.hitRight = alien.hitTop = alien.hitBottom = kDefaultInset;
    // A kind missing from the table keeps width and height 0 and raises no error, so a caller that
    // needs a size has to check the kind first, as the level builder does with its range 2 to 22.
    for (const KindSize& size : kKindSizes) {
        if (size.kind != kind) continue;
        alien.width = size.width;
        alien.height = size.height;
    }
    return alien;
}

AlienRecord defaultGap() {
    AlienRecord gap{};
    gap.kind = 1;
    gap.active = 1;
    return gap;
}
