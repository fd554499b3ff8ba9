#pragma once
// A small window manager on the test's X display, for tests of what a window manager carries
// out (full screen): started and ready on construction, stopped on destruction. The display is
// shared, so only tests that run alone may start one.
#include <sys/types.h>

class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once it has announced itself on the display's root window.
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};
