#pragma once
// The notice shown when the OpenGL context is a software renderer.
#include <string>
#include <string_view>

enum class DriverPageChoice { goOn, download };

// What a click at pixel (x, y) of the page's 640 x 480 picture chooses.
DriverPageChoice driverPageChoice(int x, int y);
// The driver-download page on the given web site.
std::string driverDownloadAddress(std::string_view host);
// Shows the page over the whole frame when the context is not accelerated and waits for a
// click, Return or fire (going on) or Escape or Back (a quit request). True when the player
// chose to download drivers: the address has been opened and the program is to end.
bool showDriverPage();
