#pragma once
// The weapon gauge: the bar value (energy x 8, 1..799) picks the weapon kind, its level and
// how many bullets may fly at once.
#include "game/ship/ShipRecords.h"

#include <array>
#include <cstddef>

inline constexpr std::array<WeaponStep, 50> kWeaponTable = {{
    {0, 0, 0, 4},    {63, 0, 0, 4},   {141, 0, 0, 4},  {150, 0, 0, 6}, {165, 0, 0, 9},
    {175, 0, 0, 10}, {185, 0, 1, 11}, {195, 0, 1, 12}, {207, 1, 0, 8}, {220, 1, 0, 9},
    {250, 1, 1, 12}, {280, 1, 2, 14}, {300, 1, 2, 16}, {301, 3, 0, 3}, {320, 3, 0, 4},
    {340, 3, 1, 5},  {360, 3, 2, 5},  {400, 3, 2, 6},  {401, 4, 0, 2}, {430, 4, 1, 3},
    {450, 4, 2, 4},  {485, 4, 2, 5},  {524, 4, 2, 6},  {525, 2, 0, 2}, {560, 2, 0, 3},
    {585, 2, 1, 4},  {620, 2, 2, 6},  {663, 2, 2, 9},  {782, 5, 2, 6}, {1000, 2, 1, 50},
    // Rows 30 to 49 are unused.
}};

// The first row whose span, from its threshold up to the next row's, holds the bar value: a
// value on a threshold belongs to the row that ends there. Null when no row holds it.
constexpr const WeaponStep* findWeaponStep(float bar) {
    for (std::size_t i = 0; i + 1 < kWeaponTable.size(); ++i) {
        if (kWeaponTable[i].threshold <= bar && bar <= kWeaponTable[i + 1].threshold) {
            return &kWeaponTable[i];
        }
    }
    return nullptr;
}
