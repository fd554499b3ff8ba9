#pragma once
// The three difficulty emblems and the player's ship as a picture, shared by the menus, the
// difficulty screen and the endings.
#include "tools/contentgen/Paint.h"

// Each is drawn centred on (cx, cy), about 200 x 130 pixels at scale 1.
void drawEagle(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark);
void drawTiger(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark);
void drawDragon(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark);
// The player's ship pointing up, about 64 x 60 pixels at scale 1, with its engine glow.
void drawHeroShip(cairo_t* cr, double cx, double cy, double scale);
