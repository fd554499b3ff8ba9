// Opening the system's sound output lets SDL try the session bus, and the bus library keeps
// a small buffer it never frees when there is no bus. That is not ours to fix; the leak
// checker of the address-sanitizer build is told to pass over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
