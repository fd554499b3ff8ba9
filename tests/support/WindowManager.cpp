/*
 * Runs evilwm as a child process and waits until it announces itself through a property on the
 * root window. The constructor clears any old announcement, forks, then polls; the destructor ends
 * the child, reaps it and clears the property again. Without a display, or if the child dies
 * early, ready() can stay false and the test has to check it.
 */
#include "tests/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A running window manager names its check window on the root (the desktop convention).
Atom checkAtom(Display* display) {
    return XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
}

bool announced(Display* display) {
    const Atom check = checkAtom(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // Xlib allocates this buffer, so it is released whether or not the property matched.
    if (data) XFree(data);
    return status == Success && count == 1;
}

// The name outlives the window manager that left it.
void forgetAnnouncement() {
    if (Display* display = XOpenDisplay(nullptr)) {
        XDeleteProperty(display, DefaultRootWindow(display), checkAtom(display));
        XCloseDisplay(display);
    }
}

} // namespace

WindowManager::WindowManager() {
    // A leftover property would make the first poll report ready before the new process has
    // started.
    forgetAnnouncement();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Xvfb has no font files, only its built-in "fixed".
        execlp("evilwm", "evilwm", "-fn", "fixed", static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit keeps the child from running the test program's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    // At most 100 waits of 50 ms, about five seconds.
    for (int tries = 0; pid_ > 0 && tries < 100 && !ready_; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready_ = announced(display);
        // A child that has ended is reaped here; -1 stops the loop and keeps the destructor from
        // signalling a process id no longer its own.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    }
    XCloseDisplay(display);
}

WindowManager::~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    forgetAnnouncement();
}
