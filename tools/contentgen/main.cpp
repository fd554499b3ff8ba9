// contentgen DATA_FOLDER [CONTACT_SHEET.png]: writes the whole content set into DATA_FOLDER.
#include "content/Content.h"
#include "tools/contentgen/ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

int generate(const char* dataFolder, const char* contactSheet) {
    Jobs jobs;
    addContentJobs(jobs);
    // Heaviest first, so that a long job does not start last and run on alone; equal weights keep
    // the order they were added in.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.weight > b.weight; });

    Output output(dataFolder);
    std::atomic<std::size_t> nextJob{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The atomic increment gives each index to one worker only; a worker stops at its first
        // index past the end.
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            if (!jobs[i].make(output)) {
                std::fprintf(stderr, "contentgen: %s failed\n", jobs[i].name.c_str());
                // A failed job does not stop the others; it only turns the exit code to 1.
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned threadCount = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < threadCount; ++i) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();

    // Runs after the joins, so no worker is still adding to the output.
    if (contactSheet && !writeContactSheet(output.sheetEntries(), contactSheet)) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", contactSheet);
        failed = true;
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: contentgen DATA_FOLDER [CONTACT_SHEET.png]\n");
        return 2;
    }
    const int result = generate(argv[1], argc == 3 ? argv[2] : nullptr);
    // Hand back the font caches, so that a leak checker sees a clean exit.
    cairo_debug_reset_static_data();
    // Comes after the cairo reset, because cairo's font caches can still hold fontconfig objects.
    FcFini();
    return result;
}
