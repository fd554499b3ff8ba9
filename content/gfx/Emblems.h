#pragma once
// The three difficulty emblems, shared by the difficulty screen and the endings.
#include "tools/contentgen/Paint.h"

// Each is drawn centred on (cx, cy), about 200 x 130 pixels at scale 1.
void drawEagle(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark);
void drawTiger(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark);
void drawDragon(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark);
