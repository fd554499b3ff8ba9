#pragma once
// The game's program-wide state as a new process has it. Tools and tests that run the real
// game again and again in one process start each run from here, so that no run sees what an
// earlier one left: the application, game, wave, ship and effects state, the level record,
// the random generator, the sounds playing and the master volumes. The sound bank and the
// dive paths stay loaded; the game font goes with the application state.
void resetProgramState();
