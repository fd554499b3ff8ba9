#include "game/ship/PlayerShip.h"

#include <algorithm>

namespace {

// The fill starts at x 4 of the bar picture and stops short of its frame.
constexpr int kFillLeft = 4;
constexpr float kFillRight = 790;

} // namespace

void PlayerShip::drawEnergyBar() {
    const int fill = static_cast<int>(std::clamp(energy * 8, 1.0f, kFillRight));
    KGraphic::resetView();
    barPicture->blit(0, 60, 800, 120, 0, 540);
    // A fill that does not reach past its own left edge would be an empty or reversed source.
    if (fill > kFillLeft) barPicture->blit(kFillLeft, 20, static_cast<float>(fill), 60, 4, 560);
}
