#pragma once
// The objects of a game as a game makes them, for tests that drive the ship, the effects and
// the waves a frame at a time: the sound bank, the sprite bank, the effects manager and the
// ship, made current, with the random generator seeded. Needs a window (TestDisplay) and a
// program folder with the generated content (ScenarioFolder).
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"

#include <memory>

class GameRig {
public:
    explicit GameRig(unsigned seed = 1);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    PlayerShip& ship() { return *ship_; }
    FxManager& fx() { return *fx_; }

private:
    std::unique_ptr<FxManager> fx_;
    std::unique_ptr<PlayerShip> ship_;
};
