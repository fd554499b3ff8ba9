// Oru-Vek: entry point. Brings the engine and the game up in a fixed order and takes them
// down again in the reverse order when the player quits.
#include "game/app/Startup.h"

int main(int argc, char** argv) {
    return oruVekMain(argc, argv);
}
