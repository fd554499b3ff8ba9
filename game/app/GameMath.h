#pragma once
// The game's own sine, cosine and arc cosine for its rules: each a fixed sequence of IEEE
// additions, multiplications, divisions and square roots, so that the same argument gives the
// same bits on every processor, compiler and C library (the build keeps the compiler from
// fusing a multiply and an add). Within a couple of units in the last place of the exact
// value for arguments up to about a million; further out they stay repeatable, not accurate.
// Drawing that feeds nothing back into a game may use the C library's.

// Radians; not-a-number for an infinite or not-a-number argument.
double gameSin(double x);
double gameCos(double x);
// Radians, 0 to pi; not-a-number outside -1 to 1.
double gameAcos(double x);

// The same, worked in double and rounded once to float.
inline float gameSin(float x) {
    return static_cast<float>(gameSin(static_cast<double>(x)));
}
inline float gameCos(float x) {
    return static_cast<float>(gameCos(static_cast<double>(x)));
}
inline float gameAcos(float x) {
    return static_cast<float>(gameAcos(static_cast<double>(x)));
}
