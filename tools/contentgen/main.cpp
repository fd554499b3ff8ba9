// contentgen DATA_FOLDER [CONTACT_SHEET.png]: writes the whole content set into DATA_FOLDER.
#include "content/Content.h"
#include "tools/contentgen/ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: contentgen DATA_FOLDER [CONTACT_SHEET.png]\n");
        return 2;
    }
    Jobs jobs;
    addContentJobs(jobs);
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.weight > b.weight; });

    Output output(argv[1]);
    std::atomic<std::size_t> nextJob{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            if (!jobs[i].make(output)) {
                std::fprintf(stderr, "contentgen: %s failed\n", jobs[i].name.c_str());
                failed = true;
            }
        }
    };
    const unsigned threadCount = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < threadCount; ++i) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();

    if (argc == 3 && !writeContactSheet(output.sheetEntries(), argv[2])) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", argv[2]);
        failed = true;
    }
    return failed ? 1 : 0;
}
