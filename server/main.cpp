// oru-vek-scores: the score board's server and its verifiers (ServerOptions.h gives the
// command line).
#include "server/HttpServer.h"
#include "server/ServerOptions.h"
#include "server/StoreOpen.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <thread>

namespace {

// SIGTERM and SIGINT, taken by one thread that waits for them, and SIGPIPE ignored: a
// client that leaves early is no fault of the server's.
sigset_t stopSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return set;
}

int waitForStop(const sigset_t& set) {
    int signal = 0;
    sigwait(&set, &signal);
    return signal;
}

} // namespace

int main(int argc, char** argv) {
    const sigset_t signals = stopSignals();
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const auto options = readServerOptions(argc, argv, folder, std::cerr);
    if (!options) return 2;
    try {
        const auto store = openStore(options->store, options->postgres);
        if (options->mode == ServerOptions::Mode::verify) {
            const VerifierPool pool(*store, options->verifier, options->verifiers);
            waitForStop(signals);
            return 0;
        }
        ScoreService service(*store, options->service);
        HttpServer http(service);
        const int port = http.bind(options->host, options->port);
        if (port < 0) {
            std::cerr << "oru-vek-scores: cannot listen on " << options->host << ":"
                      << options->port << "\n";
            return 1;
        }
        // The tests and scripts read the port from here when they asked for any.
        std::cout << "listening on " << options->host << ":" << port << std::endl;
        std::optional<VerifierPool> pool;
        if (options->verifiers > 0) pool.emplace(*store, options->verifier, options->verifiers);
        std::thread stopper([&] {
            waitForStop(signals);
            http.stop();
        });
        const bool ran = http.run();
        if (!ran) pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        return ran ? 0 : 1;
    } catch (const StoreError& e) {
        std::cerr << "oru-vek-scores: " << e.what() << "\n";
        return 1;
    }
}
