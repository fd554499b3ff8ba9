#pragma once
// The aliens of the level being played: opening and preparing a level, one frame of the
// waves, the level-end test, and the services the ship and the effects call on.
#include "game/level/LevelRecords.h"

// Every free alien slot back to zeros.
void clearFreeAliens();
// The still active aliens of the current level move into the free alien table.
void carryOverAliens();
// Opens and prepares a level; false, with a message box, when it cannot be played.
bool openLevel(const char* path);
// Releases every layer's path points; with wipe also every alien of every layer.
void releaseLayers(bool wipe);
// One frame: effects, scroll, layers, aliens with shadows, then the effects over them, and
// the level end. titleX is the level title's position; the scroll waits while it is above 100.
void waveFrame(int titleX);
bool isLevelOver();
// Whether a layer of the running level has not started yet.
bool anyLayerWaiting();

// A target for a lightning arc, preferring aliens no arc has chosen; null when none.
AlienRecord* pickArcTarget();
// Every alien on the playfield loses 20 hit points.
void damageAllAliens();
// A random small alien at (x, y); false when no layer slot is free.
bool hatchAlien(float x, float y);
void randomVisitor();
void spawnReinforcement();
AlienRecord* findFreeAlienOfKind(int kind);
AlienRecord* findLayerAlienOfKind(int kind);
