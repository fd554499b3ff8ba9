#include "engine/platform/system/Process.h"

#include "engine/platform/TestSeams.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

volatile std::sig_atomic_t quitSignal = 0;

void onQuitSignal(int) {
    quitSignal = 1;
}

// Ends every process a thread of this one has started and not yet waited for: SDL shows its
// message box in a child process of its own, a copy of this one that has its quit signals
// only raise a flag too, and waits for it to end.
void endChildren() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) kill(child, SIGKILL);
    }
}

} // namespace

std::string executablePath() {
    if (!seams::programFile().empty()) return seams::programFile();
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

void openWithDesktop(const char* target) {
    // Fork twice so that the viewer is adopted by init and never left as a zombie.
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        if (fork() == 0) {
            char opener[] = "xdg-open";
            char* const argv[] = {opener, const_cast<char*>(target), nullptr};
            execvp(opener, argv);
        }
        // Reached by the middle process, and by the grandchild when execvp fails; _exit skips the
        // exit handlers and stdio buffers inherited from the game.
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

void installQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool quitSignalled() {
    return quitSignal != 0;
}

void awaitPerson(const std::function<void()>& wait) {
    if (quitSignal) return;
    std::atomic<bool> over{false};
    std::thread watcher([&over] {
        while (!over && !quitSignal) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!over) endChildren();
    });
    wait();
    over = true;
    watcher.join();
}

} // namespace platform
