#pragma once

// The whole program from start-up to shutdown; returns the exit code (always 0).
int runOruVek();
