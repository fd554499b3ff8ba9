#pragma once
// Where a difficulty's level list lives: data\levels\scene<n>\<folder>\levels.ini.

// "eagle" for difficulty 1, "tiger" for 2, "dragon" for any other value.
const char* levelListFolder(int difficulty);
