#pragma once
// The ship of a game against aliens set up by hand: records the test fills in itself, or the
// aliens of a small level opened as a game opens it, for the operations that look for targets
// in the wave runtime.
#include "game/level/LevelRecords.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "tests/game/ship/ShipFixture.h"

#include <map>
#include <string>

class CombatFixture : public ShipFixture {
protected:
    // A present alien of the kind with its top-left corner at (x, y), no hit insets, full
    // power and plenty of life.
    static AlienRecord makeAlien(int kind, float x, float y, float width = 30, float height = 30) {
        AlienRecord alien{};
        alien.kind = kind;
        alien.x = x;
        alien.y = y;
        alien.width = width;
        alien.height = height;
        alien.life = alien.maxLife = 100;
        alien.active = 1;
        alien.power = 1;
        alien.pathPos = 1;
        return alien;
    }

    // An alien whose box just covers the ship's box.
    AlienRecord alienOnShip(int kind) {
        return makeAlien(kind, ship().x + 10, ship().y + 10, 26, 50);
    }

    static ShotRecord makeShot(float x, float y, float width, float height, float damage,
                               float hitsLeft = 100) {
        ShotRecord shot{};
        shot.active = true;
        shot.x = x;
        shot.y = y;
        shot.width = width;
        shot.height = height;
        shot.damage = damage;
        shot.hitsLeft = hitsLeft;
        return shot;
    }

    // A shot lying over the middle of the alien.
    static ShotRecord shotInto(const AlienRecord& alien, float damage, float hitsLeft = 100) {
        return makeShot(alien.x + 5, alien.y + 5, 10, 10, damage, hitsLeft);
    }

    // Live particles by kind.
    std::map<int, int> particleKinds() {
        std::map<int, int> kinds;
        for (const Particle& p : fx().particles) {
            if (p.life > 0) ++kinds[p.kind];
        }
        return kinds;
    }

    // Opens a level of one layer whose aliens are all slots the test fills in by hand, with
    // the layer not yet started, so that only the test moves them.
    void openArena(int slots) {
        std::string source = "level\nlayer\n    trigger -1\n    segment 0 0 0 0 0 0 0 0\n";
        for (int i = 0; i < slots; ++i) source += "    alien 4 400 100\n";
        ASSERT_TRUE(openLevel(makePath(folder.writeLevel("arena.lvl", source).c_str())));
    }
    // Slot j of the arena, turned into a present alien of the kind at (x, y).
    static AlienRecord& arenaAlien(int j, int kind, float x, float y) {
        AlienRecord& alien = *levelState.levelFile.alien(0, j);
        alien = makeAlien(kind, x, y);
        return alien;
    }
};
