// Headless runs have no D-Bus session bus. SDL would then have D-Bus autolaunch one, and that
// path leaks a read buffer that the leak checker of the sanitizer build reports.
#include <cstdlib>

namespace {
const bool sessionBusOff = ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;
}
