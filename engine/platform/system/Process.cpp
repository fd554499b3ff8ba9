#include "engine/platform/system/Process.h"

#include "engine/platform/TestSeams.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

volatile std::sig_atomic_t quitSignal = 0;

void onQuitSignal(int) {
    quitSignal = 1;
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

} // namespace platform
